// The toolkit's millisecond wait. The platform realises it: on a PC a busy
// loop whose speed the start-up measures (CalibrateDelay), on the simulated
// PC a step of its virtual clock.
#pragma once

#include <stdint.h>

#include "platform/platform.h"

// Waits `ms` milliseconds; 0 returns at once.
inline void DelayMs(uint16_t ms) { WaitMs(ms); }
