// The run's own interrupt handlers, which each build places itself: the
// code of the DOS build, or the addresses the simulated PC answers for.
#pragma once

#include <stdint.h>

// Near offsets in DataSegment() of the handlers for int 23h (Ctrl-C),
// int 24h (critical error) and int 1Bh (Ctrl-Break), in that order.
enum : uint8_t { kCtrlCHandler, kCriticalErrorHandler, kBreakHandler, kRuntimeHandlers };
extern "C" const uint16_t RuntimeHandlers[kRuntimeHandlers];

// What loading a program does to the shared run-time state: a fresh image
// has taken no vector yet. The DOS start-up gets this from clearing .bss;
// the simulated PC, whose runs share one process, calls it before each run.
void ForgetRuntime();
