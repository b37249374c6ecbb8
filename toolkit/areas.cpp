#include "toolkit/areas.h"

#include "toolkit/heap.h"
#include "toolkit/screen.h"

// Not in 16 bits: 255 rows of 255 cells would wrap to a size too small for
// what SaveArea puts in the block.
uint32_t CellBlockBytes(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2) {
  uint32_t rows = y2 >= y1 ? uint32_t(y2 - y1 + 1) : 0;
  return uint32_t(uint8_t(x2 - x1 + 1)) * rows * 2;
}

void SaveArea(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint16_t* block) {
  GetCellRows(x1, y1, uint8_t(x2 - x1 + 1), int16_t(y2 - y1 + 1), block);
}

void RestoreArea(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, const uint16_t* block) {
  PutCellRows(x1, y1, uint8_t(x2 - x1 + 1), int16_t(y2 - y1 + 1), block);
}

// Saves the source whole, blanks it for a move, then puts it at (x, y).
// The blanks take the attributes the block holds for their cells, which are
// the ones on the screen, so whole cells can go a row at a time. A source
// row that the destination's row on the same screen row covers, wholly or
// in part, is blanked only where it stays uncovered: the rest is written
// over anyway, and a block moved by a row or a few columns costs a row of
// blanks, not a screen of them.
void CopyOrMoveArea(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t x, uint8_t y, bool move) {
  if (x2 < x1 || y2 < y1) return;
  uint16_t* block = static_cast<uint16_t*>(HeapTake(CellBlockBytes(x1, y1, x2, y2)));
  if (block == nullptr) return;
  uint8_t width = uint8_t(x2 - x1 + 1);
  int16_t rows = int16_t(y2 - y1 + 1);
  GetCellRows(x1, y1, width, rows, block);
  if (move) {
    uint8_t blanks = RunLength(width);
    int16_t shift = int16_t(x - x1);  // columns the block moves right
    uint16_t row[80];
    for (int16_t i = 0; i < rows; ++i) {
      uint8_t first = 0, end = blanks;
      int16_t over = int16_t(i - (y - y1));  // the destination row on this screen row
      if (blanks == width && over >= 0 && over < rows && shift < width && -shift < width) {
        if (shift >= 0)
          end = uint8_t(shift);
        else
          first = uint8_t(width + shift);
      }
      if (end == first) continue;
      const uint16_t* in = block + i * width + first;
      uint16_t* out = row;
      for (uint8_t n = uint8_t(end - first); n != 0; --n) *out++ = uint16_t((*in++ & 0xFF00) | ' ');
      PutCells(uint8_t(x1 + first), int16_t(y1 + i), row, uint8_t(end - first));
    }
  }
  PutCellRows(x, y, width, rows, block);
  HeapGive(block);
}
