#include "screen/console_paint.h"

#include "toolkit/console.h"

void WriteRepeated(const Text& piece, int16_t times) {
  // Whole runs go to the console at once: one cursor read and one cursor
  // move for up to a text's worth of characters.
  Text run;
  TextClear(run);
  for (int16_t i = 0; i < times; ++i) {
    for (uint8_t k = 0; k < piece.len; ++k) {
      if (run.len == kTextMax) {
        ConsoleWrite(run);
        TextClear(run);
      }
      TextAdd(run, piece.ch[k]);
    }
  }
  if (run.len != 0) ConsoleWrite(run);
}

void PaintRectangle(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, const PaintPieces& p) {
  int16_t width = int16_t(x2 - x1 + 1);
  for (int16_t r = y1; r <= y2; ++r) {
    CursorTo(x1, uint8_t(r));
    WriteRepeated(*p.inside, width);
  }
  CursorTo(x1, y1);
  WriteRepeated(*p.top, width);
  CursorTo(x1, y2);
  WriteRepeated(*p.bottom, width);
  for (int16_t r = y1; r <= y2; ++r) {
    CursorTo(x1, uint8_t(r));
    ConsoleWrite(*p.left);
    CursorTo(x2, uint8_t(r));
    ConsoleWrite(*p.right);
  }
  CursorTo(x1, y1);
  ConsoleWrite(*p.topLeft);
  CursorTo(x1, y2);
  ConsoleWrite(*p.bottomLeft);
  CursorTo(x2, y1);
  ConsoleWrite(*p.topRight);
  CursorTo(x2, y2);
  ConsoleWrite(*p.bottomRight);
}
