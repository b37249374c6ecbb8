// The console's line input: one line typed at the cursor, echoed in the
// console colour.
#pragma once

#include <stdint.h>

#include "base/text.h"

// Reads keys until Enter, which writes a line end and is not part of the
// line. Characters from 20h are kept while fewer than `limit` are held;
// Backspace or Ctrl-S takes the last one back, Esc or Ctrl-A all of them;
// other control characters and cursor or function keys do nothing.
Text ReadLine(uint8_t limit);
