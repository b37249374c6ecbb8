// Rectangles painted through the console, as BOX, SBOX and FILL draw them:
// every piece at the console cursor in the console colour, wrapping after
// the last column and scrolling at the bottom like all console output.
#pragma once

#include <stdint.h>

#include "base/text.h"

struct PaintPieces {
  const Text* inside;
  const Text* top;
  const Text* bottom;
  const Text* left;
  const Text* right;
  const Text* topLeft;
  const Text* bottomLeft;
  const Text* topRight;
  const Text* bottomRight;
};

// Every row of the rectangle with the inside piece first, then the top and
// bottom rows, the two sides row by row and last the four corners, each
// piece as often as the rectangle is wide. Every move is CursorTo, so one
// to a place off the screen leaves the cursor where the last write left it.
void PaintRectangle(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, const PaintPieces& p);

// The same steps, each a console write of its own: what PaintRectangle
// leaves on the screen, and where it leaves the cursor, in every case.
void PaintRectangleByWrites(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, const PaintPieces& p);

// One glyph down column x from row y1 to y2, from 1, in the console
// colour, stored straight into the cells: what writes of it one a row
// leave there when none of them wraps or scrolls, which the caller makes
// sure of. The cursor does not move.
void PaintColumnCells(uint8_t x, uint8_t y1, uint8_t y2, char glyph);
