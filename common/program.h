// Start-up, dispatch and the end of a run: the road every run takes.
#pragma once

#include <stdint.h>

#include "common/usage.h"

struct Command {
  const char* word;
  void (*handler)();
};

struct Program {
  const Command* commands;
  uint8_t commandCount;
  bool usageWords;  // "/?", "/H", "/ALL" and "/SHORT" tested before the table
  UsageScreen usage;
};

// Runs the start-up, dispatches parameter 1 and ends the run; never returns.
[[noreturn]] void RunProgram(const Program& program);

// The start-up steps shared by all three programs, in their order.
void ProgramStart();
