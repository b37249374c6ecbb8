// The console's own parts that its painter (console_paint.cpp) shares:
// for toolkit/console*.cpp alone, which tests/check_layers.py enforces.
// Everything else reaches the screen through console.h, where the cursor,
// the wrap and the scroll stay the console's.
#pragma once

#include <stdint.h>

// Bell, backspace, carriage return and line feed act; every other
// character is a glyph.
inline bool IsConsoleControl(uint8_t c) { return c == 0x07 || c == 0x08 || c == 0x0D || c == 0x0A; }

// One glyph over every cell of the rectangle from (x1, y1) to (x2, y2),
// from 1, in the console colour, and nothing else: what console writes
// store there when each stays within its row. The cursor does not move;
// nothing is checked, and rows in reverse order store nothing.
void ConsoleStoreBlock(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, char glyph);
// One cell of it.
void ConsoleStoreCell(uint8_t x, uint8_t y, char glyph);
// Window rows `first` to `last`, from 1, moved up `by` rows, as that many
// scrolls would move them; nothing else changes. Rows that would leave the
// window are not moved.
void ConsoleShiftRows(uint8_t first, uint8_t last, uint8_t by);
