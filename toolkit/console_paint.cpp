#include "toolkit/console_paint.h"

#include "toolkit/console.h"
#include "toolkit/console_internal.h"

namespace {

bool OneGlyph(const Text* t) { return t->len == 1 && !IsConsoleControl(t->ch[0]); }

// The walk over a rectangle's steps: first only counting the scrolls they
// make, then storing their cells.
struct Painting {
  uint8_t columns, rows;
  bool store;
  uint8_t scrolls;  // counted: all of them; storing: those still to come
} W;

// One glyph over rows y1 to y2 of columns x1 to x2: one step, or steps
// that only the last of may scroll. A step that ends on the window's last
// cell scrolls the window a row, a blank row in the console colour coming
// in at the bottom. The rows the screen keeps were moved up by all the
// scrolls at the start, so a step is stored as many rows higher as there
// are scrolls still to come, or not at all when its row scrolls off.
__attribute__((noinline)) void TakeStep(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, char glyph) {
  bool scrolls = y2 == W.rows && x2 == W.columns;
  if (!W.store) {
    W.scrolls = uint8_t(W.scrolls + scrolls);
    return;
  }
  int16_t from = int16_t(y1 - W.scrolls), to = int16_t(y2 - W.scrolls);
  if (from < 1) from = 1;
  if (to >= from) ConsoleStoreBlock(x1, uint8_t(from), x2, uint8_t(to), glyph);
  if (!scrolls) return;
  uint8_t blank = uint8_t(W.rows - --W.scrolls);
  ConsoleStoreBlock(1, blank, W.columns, blank, ' ');
}

// The steps in their order: every row's inside, the top and bottom rows,
// the sides row by row, and the corners (top left, bottom left, top right,
// bottom right). The sides of a row lie in different columns, or the right
// one covers the left, so only the last row, where they may scroll, needs
// them one by one. Each step names its piece, in the order of PaintPieces,
// and its corners: the rectangle's first (0) or last (1) column and row,
// or the row before the last (2).
struct Step {
  uint8_t piece, x1, y1, x2, y2;
};
const Step kSteps[] = {
    {0, 0, 0, 1, 1}, {1, 0, 0, 1, 0}, {2, 0, 1, 1, 1}, {3, 0, 0, 0, 2}, {4, 1, 0, 1, 2}, {3, 0, 1, 0, 1},
    {4, 1, 1, 1, 1}, {5, 0, 0, 0, 0}, {6, 0, 1, 0, 1}, {7, 1, 0, 1, 0}, {8, 1, 1, 1, 1},
};

void Walk(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, const PaintPieces& p) {
  const uint8_t x[2] = {x1, x2}, y[3] = {y1, y2, uint8_t(y2 - 1)};
  const Text* const* piece = &p.inside;
  for (const Step& s : kSteps) TakeStep(x[s.x1], y[s.y1], x[s.x2], y[s.y2], piece[s.piece]->ch[0]);
}

// With no scroll and the four corners in four cells, the steps leave nine
// blocks that do not overlap: the inside, the two sides, the top and bottom
// rows between the corners, and the corners. Each is stored once.
void StoreBlocks(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, const PaintPieces& p) {
  uint8_t l = uint8_t(x1 + 1), r = uint8_t(x2 - 1), t = uint8_t(y1 + 1), b = uint8_t(y2 - 1);
  if (l <= r) {
    ConsoleStoreBlock(l, t, r, b, p.inside->ch[0]);
    ConsoleStoreBlock(l, y1, r, y1, p.top->ch[0]);
    ConsoleStoreBlock(l, y2, r, y2, p.bottom->ch[0]);
  }
  ConsoleStoreBlock(x1, t, x1, b, p.left->ch[0]);
  ConsoleStoreBlock(x2, t, x2, b, p.right->ch[0]);
  ConsoleStoreCell(x1, y1, p.topLeft->ch[0]);
  ConsoleStoreCell(x1, y2, p.bottomLeft->ch[0]);
  ConsoleStoreCell(x2, y1, p.topRight->ch[0]);
  ConsoleStoreCell(x2, y2, p.bottomRight->ch[0]);
}

// When every piece is one glyph and the rectangle lies in the window, no
// write wraps a row's cells, and the steps come down to cells stored in
// their order. The scrolls are counted first; the rows the screen keeps
// are then moved up once, by all of them, before the steps are stored.
// Only the cursor is left to place, after the last corner.
bool Direct(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, const PaintPieces& p) {
  const Text* const* piece = &p.inside;
  for (uint8_t i = 0; i < 9; ++i) {
    if (!OneGlyph(piece[i])) return false;
  }
  W = {ConsoleColumns(), ConsoleRows(), false, 0};
  if (x1 < 1 || x1 > x2 || x2 > W.columns || y1 < 1 || y1 > y2 || y2 > W.rows) return false;
  // Only a rectangle that takes in the window's last cell scrolls it.
  if (x2 == W.columns && y2 == W.rows) Walk(x1, y1, x2, y2, p);
  // A Ctrl-Break waiting is acted on where the first write would meet it.
  HoldCursor();
  CursorTo(x1, y1);
  CheckBreak();
  // The rows of the window wider than the rectangle keep what they show;
  // those it spans in full are covered before the first scroll.
  ConsoleShiftRows(1, x1 == 1 && x2 == W.columns ? uint8_t(y1 - 1) : W.rows, W.scrolls);
  W.store = true;
  if (W.scrolls == 0 && x1 < x2 && y1 < y2)
    StoreBlocks(x1, y1, x2, y2, p);
  else
    Walk(x1, y1, x2, y2, p);
  if (x2 < W.columns)
    CursorTo(uint8_t(x2 + 1), y2);
  else
    CursorTo(1, y2 < W.rows ? uint8_t(y2 + 1) : W.rows);
  ReleaseCursor();
  return true;
}

}  // namespace

void PaintRectangle(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, const PaintPieces& p) {
  if (!Direct(x1, y1, x2, y2, p)) PaintRectangleByWrites(x1, y1, x2, y2, p);
}

void PaintRectangleByWrites(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, const PaintPieces& p) {
  const Text* const* piece = &p.inside;
  int16_t width = int16_t(x2 - x1 + 1);
  HoldCursor();
  for (int16_t r = y1; r <= y2; ++r) ConsoleWriteAt(x1, uint8_t(r), *p.inside, width);
  for (uint8_t i = 0; i < 2; ++i) ConsoleWriteAt(x1, i ? y2 : y1, *piece[1 + i], width);
  for (int16_t r = y1; r <= y2; ++r) {
    ConsoleWriteAt(x1, uint8_t(r), *p.left, 1);
    ConsoleWriteAt(x2, uint8_t(r), *p.right, 1);
  }
  // The corners in their order: bit 1 of the step picks the right column,
  // bit 0 the bottom row.
  for (uint8_t i = 0; i < 4; ++i) ConsoleWriteAt(i & 2 ? x2 : x1, i & 1 ? y2 : y1, *piece[5 + i], 1);
  ReleaseCursor();
}

void PaintColumnCells(uint8_t x, uint8_t y1, uint8_t y2, char glyph) { ConsoleStoreBlock(x, y1, x, y2, glyph); }
