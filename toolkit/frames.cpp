#include "toolkit/frames.h"

#include "platform/platform.h"
#include "toolkit/screen.h"
#include "toolkit/timing.h"

// Set by SetBoxChars before any box reads them: 1.5 KB the start-up of
// every run would otherwise clear.
Text BorderTexts[kBorderParts] NOT_CLEARED_AT_START;

namespace {

// Code page 437 box characters, in the order of the border texts.
const char kBoxChars[4][kBorderParts] = {
    {'\xDA', '\xC0', '\xB3', '\xC4', '\xD9', '\xBF'},
    {'\xC9', '\xC8', '\xBA', '\xCD', '\xBC', '\xBB'},
    {'\xD6', '\xD3', '\xBA', '\xC4', '\xBD', '\xB7'},
    {'\xD5', '\xD4', '\xB3', '\xCD', '\xBE', '\xB8'},
};
const char* const kStyleNames[4] = {"Single", "Double", "Left", "Upper"};

// A real wait between grow frames, so that the animation runs at one speed
// on every processor.
constexpr uint16_t kGrowPauseMs = 10;

// The arguments every frame routine takes, handed on as one.
struct Frame {
  uint8_t x1, y1, x2, y2, fg, bg, style;
};

const char* StyleChars(uint8_t style) { return kBoxChars[style >= 1 && style <= 4 ? style - 1 : 0]; }

char LineChar(uint8_t style, BorderPart part) { return kBoxChars[style == 2 ? 1 : 0][part]; }

// Top row, sides, bottom row: a corner, a run between the corners, a corner.
// A bottom corner is the part beside its top one.
static_assert(kBorderBottomLeft == kBorderTopLeft + 1 && kBorderBottomRight == kBorderTopRight - 1, "corner order");
void Border(const Frame& f) {
  const char* c = StyleChars(f.style);
  uint8_t attr = ComposeAttr(f.fg, f.bg);
  uint16_t run[80];
  uint8_t n = CellRun(run, uint8_t(f.x2 - f.x1 - 1), MakeCell(c[kBorderHorizontal], attr));
  for (uint8_t bottom = 0; bottom < 2; ++bottom) {
    uint8_t row = f.y1;
    if (bottom) {
      uint16_t side = MakeCell(c[kBorderVertical], attr);
      for (int16_t r = int16_t(f.y1 + 1); r <= int16_t(f.y2 - 1); ++r) {
        PutCell(f.x1, r, side);
        PutCell(f.x2, r, side);
      }
      row = f.y2;
    }
    PutCell(f.x1, row, MakeCell(c[kBorderTopLeft + bottom], attr));
    PutCells(uint8_t(f.x1 + 1), row, run, n);
    PutCell(f.x2, row, MakeCell(c[kBorderTopRight - bottom], attr));
  }
}

void Filled(const Frame& f) {
  Border(f);
  ClearArea(int16_t(f.x1 + 1), int16_t(f.y1 + 1), int16_t(f.x2 - 1), int16_t(f.y2 - 1), f.fg, f.bg);
}

}  // namespace

void SetBoxChars(const Text& name) {
  for (uint8_t s = 0; s < 4; ++s) {
    if (TextIs(name, kStyleNames[s])) return SetBoxStyle(uint8_t(s + 1));
  }
}

void SetBoxStyle(uint8_t style) {
  const char* c = StyleChars(style);
  for (uint8_t p = 0; p < kBorderParts; ++p) {
    BorderTexts[p].len = 1;
    BorderTexts[p].ch[0] = c[p];
  }
}

void DrawFrame(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t fg, uint8_t bg, uint8_t style) {
  Border(Frame{x1, y1, x2, y2, fg, bg, style});
}

void DrawFilledFrame(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t fg, uint8_t bg, uint8_t style) {
  Filled(Frame{x1, y1, x2, y2, fg, bg, style});
}

// Starts from a frame four cells wide and high near the middle (or the full
// size where the box is smaller) and widens it each frame: a row at top and
// bottom, and one column at each side when the box is at least twice as
// wide as high, else two. An edge in its place stays there.
void GrowFilledFrame(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t fg, uint8_t bg, uint8_t style) {
  Frame f = {x1, y1, x2, y2, fg, bg, style};
  uint8_t step = 2 * (y2 - y1 + 1) <= x2 - x1 + 1 ? 1 : 2;
  if (x2 - x1 >= 3) {
    f.x2 = uint8_t(x1 + (x2 - x1) / 2 + 2);
    f.x1 = uint8_t(f.x2 - 3);
  }
  if (y2 - y1 >= 3) {
    f.y2 = uint8_t(y1 + (y2 - y1) / 2 + 2);
    f.y1 = uint8_t(f.y2 - 3);
  }
  // GrowSpeed thousands, taken as a signed 16-bit count of steps, decides
  // whether there is a pause at all; its length is fixed.
  bool pause = int16_t(uint16_t(GrowSpeed * 1000u)) >= 1;
  // The full frame is drawn once more after the step that reaches it, so
  // a box too small to grow is drawn twice with a pause between.
  for (bool full = false;;) {
    Filled(f);
    if (full) return;
    f.x1 = x1 + step > f.x1 ? x1 : uint8_t(f.x1 - step);
    if (f.y1 > y1) --f.y1;
    f.x2 = f.x2 + step > x2 ? x2 : uint8_t(f.x2 + step);
    if (f.y2 + 1 <= y2) ++f.y2;
    if (pause) DelayMs(kGrowPauseMs);
    full = f.x1 == x1 && f.y1 == y1 && f.x2 == x2 && f.y2 == y2;
  }
}

void DrawRowLine(uint8_t x1, uint8_t x2, uint8_t y, uint8_t fg, uint8_t bg, uint8_t style) {
  uint8_t from = x1 < x2 ? x1 : x2;
  uint8_t span = uint8_t((x1 < x2 ? x2 - x1 : x1 - x2) + 1);
  uint16_t run[80];
  uint8_t n = CellRun(run, span, MakeCell(LineChar(style, kBorderHorizontal), ComposeAttr(fg, bg)));
  PutCells(from, y, run, n);
}

void DrawColumnLine(uint8_t x, uint8_t y1, uint8_t y2, uint8_t fg, uint8_t bg, uint8_t style) {
  uint16_t cell = MakeCell(LineChar(style, kBorderVertical), ComposeAttr(fg, bg));
  uint8_t from = y1 < y2 ? y1 : y2, to = y1 < y2 ? y2 : y1;
  for (int16_t r = from; r <= to; ++r) PutCell(x, r, cell);
}
