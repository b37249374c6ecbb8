#include "screen/console_paint.h"

#include "toolkit/console.h"

namespace {

bool OneGlyph(const Text* t) { return t->len == 1 && !IsConsoleControl(t->ch[0]); }

// When every piece is one glyph and the rectangle lies in the window short
// of its last cell, no write wraps a row's cells or scrolls: each piece
// lands in the rectangle as it stands, and the steps come down to cells
// stored in their order. Only the cursor is left to place, after the last
// corner.
bool Direct(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, const PaintPieces& p) {
  const Text* const* piece = &p.inside;
  for (uint8_t i = 0; i < 9; ++i) {
    if (!OneGlyph(piece[i])) return false;
  }
  uint8_t columns = ConsoleColumns(), rows = ConsoleRows();
  if (x1 < 1 || x1 > x2 || x2 > columns || y1 < 1 || y1 > y2 || y2 > rows) return false;
  if (x2 == columns && y2 == rows) return false;
  // A Ctrl-Break waiting is acted on where the first write would meet it.
  HoldCursor();
  CursorTo(x1, y1);
  CheckBreak();
  uint8_t width = uint8_t(x2 - x1 + 1);
  for (uint8_t r = y1; r <= y2; ++r) ConsoleStoreGlyphs(x1, r, p.inside->ch[0], width);
  ConsoleStoreGlyphs(x1, y1, p.top->ch[0], width);
  ConsoleStoreGlyphs(x1, y2, p.bottom->ch[0], width);
  for (uint8_t r = y1; r <= y2; ++r) {
    ConsoleStoreGlyphs(x1, r, p.left->ch[0], 1);
    ConsoleStoreGlyphs(x2, r, p.right->ch[0], 1);
  }
  ConsoleStoreGlyphs(x1, y1, p.topLeft->ch[0], 1);
  ConsoleStoreGlyphs(x1, y2, p.bottomLeft->ch[0], 1);
  ConsoleStoreGlyphs(x2, y1, p.topRight->ch[0], 1);
  ConsoleStoreGlyphs(x2, y2, p.bottomRight->ch[0], 1);
  if (x2 < columns)
    CursorTo(uint8_t(x2 + 1), y2);
  else
    CursorTo(1, uint8_t(y2 + 1));
  ReleaseCursor();
  return true;
}

}  // namespace

void PaintRectangle(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, const PaintPieces& p) {
  if (!Direct(x1, y1, x2, y2, p)) PaintRectangleByWrites(x1, y1, x2, y2, p);
}

void PaintRectangleByWrites(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, const PaintPieces& p) {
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
