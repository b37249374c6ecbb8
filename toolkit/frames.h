// Boxes and lines drawn straight into video memory in one attribute, and
// the border texts of the boxes that the console draws.
#pragma once

#include <stdint.h>

#include "base/text.h"

// Box styles 1 to 4: single; double; double sides with single top and
// bottom; double top and bottom with single sides. Any other number draws
// as 1. Lines know 2 (double) and draw anything else single.

// The border texts, in the order SetBoxChars fills them. They hold what the
// last SetBoxChars of the run put there; the commands that write them call
// it before they draw.
enum BorderPart : uint8_t {
  kBorderTopLeft,
  kBorderBottomLeft,
  kBorderVertical,
  kBorderHorizontal,
  kBorderBottomRight,
  kBorderTopRight,
  kBorderParts
};
extern Text BorderTexts[kBorderParts];

// "Single", "Double", "Left" or "Upper", letter case and length counting;
// any other name leaves the texts as they were.
void SetBoxChars(const Text& name);
// The same by box style number, 1 to 4 (any other draws as 1).
void SetBoxStyle(uint8_t style);

// Corners (x1, y1) top left and (x2, y2) bottom right. Nothing is checked
// or clipped beyond the visible screen's end: a corner put before another
// draws by the same steps, with runs of the byte-wrapped lengths.
void DrawFrame(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t fg, uint8_t bg, uint8_t style);
// The frame with its inside blanked.
void DrawFilledFrame(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t fg, uint8_t bg, uint8_t style);
// Filled frames from a small one in the middle out to the full one.
void GrowFilledFrame(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t fg, uint8_t bg, uint8_t style);

// Every column between x1 and x2 on row y, whichever end comes first.
void DrawRowLine(uint8_t x1, uint8_t x2, uint8_t y, uint8_t fg, uint8_t bg, uint8_t style);
// Every row between y1 and y2 in column x, whichever end comes first.
void DrawColumnLine(uint8_t x, uint8_t y1, uint8_t y2, uint8_t fg, uint8_t bg, uint8_t style);
