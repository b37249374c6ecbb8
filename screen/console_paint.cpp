#include "screen/console_paint.h"

#include "toolkit/console.h"

void PaintRectangle(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, const PaintPieces& p) {
  int16_t width = int16_t(x2 - x1 + 1);
  HoldCursor();
  for (int16_t r = y1; r <= y2; ++r) ConsoleWriteAt(x1, uint8_t(r), *p.inside, width);
  ConsoleWriteAt(x1, y1, *p.top, width);
  ConsoleWriteAt(x1, y2, *p.bottom, width);
  for (int16_t r = y1; r <= y2; ++r) {
    ConsoleWriteAt(x1, uint8_t(r), *p.left, 1);
    ConsoleWriteAt(x2, uint8_t(r), *p.right, 1);
  }
  ConsoleWriteAt(x1, y1, *p.topLeft, 1);
  ConsoleWriteAt(x1, y2, *p.bottomLeft, 1);
  ConsoleWriteAt(x2, y1, *p.topRight, 1);
  ConsoleWriteAt(x2, y2, *p.bottomRight, 1);
  ReleaseCursor();
}
