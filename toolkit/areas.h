// Rectangles of screen cells: saved into a cell block and put back, copied
// and moved. A cell block holds the rectangle's rows top to bottom, each
// row's cells left to right as the screen holds them.
#pragma once

#include <stdint.h>

// The bytes SaveArea fills for (x1, y1)-(x2, y2), counted in full.
uint32_t CellBlockBytes(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2);

// Each row is one run from column x1 of x2 - x1 + 1 cells (taken as a
// byte), so cells past column 80 are those at the start of the next row.
// Cells outside the visible screen are not written and save as a blank in
// attribute 07h.
void SaveArea(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint16_t* block);
void RestoreArea(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, const uint16_t* block);

// Puts the rectangle's cells with their top-left corner at (x, y). The whole
// source is saved first, so the two may overlap. Nothing happens when the
// corners are in reverse order or the heap has no room for the block. With
// `move`, the source cells the copy does not cover keep their attributes
// under blank characters.
void CopyOrMoveArea(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t x, uint8_t y, bool move);
inline void CopyArea(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t x, uint8_t y) {
  CopyOrMoveArea(x1, y1, x2, y2, x, y, false);
}
inline void MoveArea(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t x, uint8_t y) {
  CopyOrMoveArea(x1, y1, x2, y2, x, y, true);
}
