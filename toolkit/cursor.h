// The BIOS cursor of the active display page, columns and rows from 1.
#pragma once

#include <stdint.h>

struct CursorState {
  uint8_t column, row;
  uint8_t top, bottom;  // scan lines, low four bits only
};

// Only the low four bits of the scan lines come back: a cursor hidden by
// bit 5 of its top line reads as a visible one.
CursorState ReadCursor();
void PlaceCursor(uint8_t column, uint8_t row);
void SetCursorShape(uint8_t top, uint8_t bottom);
