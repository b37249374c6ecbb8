/*
 * Shifts cursor cells between the BIOS's count from 0 and the callers' from 1.
 */
#include "toolkit/cursor.h"

#include "toolkit/bios_video.h"

CursorState ReadCursor() {
  CursorState c;
  uint16_t shape;
  BiosGetCursor(BiosActivePage(), c.column, c.row, shape);
  c.column = uint8_t(c.column + 1);
  c.row = uint8_t(c.row + 1);
  // High byte top, low byte bottom: 0x0607 gives 6 and 7.
  c.top = uint8_t((shape >> 8) & 0x0F);
  c.bottom = uint8_t(shape & 0x0F);
  return c;
}

void PlaceCursor(uint8_t column, uint8_t row) {
  BiosPlaceCursor(BiosActivePage(), uint8_t(column - 1), uint8_t(row - 1));
}

void SetCursorShape(uint8_t top, uint8_t bottom) { BiosSetCursorShape(top, bottom); }
