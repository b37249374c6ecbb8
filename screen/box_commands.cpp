// BOX, SBOX, GROWBOX, DRAWLINE, FILL, COPYBLOCK and MOVEBLOCK: framed boxes,
// lines and rectangles of the screen, all but DRAWLINE given by two
// corners. BOX, SBOX and FILL draw through the console; the others write
// straight into video memory.
#include "common/cmdline.h"
#include "common/number.h"
#include "platform/platform.h"
#include "toolkit/areas.h"
#include "toolkit/console.h"
#include "toolkit/console_paint.h"
#include "toolkit/frames.h"

namespace {

// The style letters in the order of the box style numbers 1 to 4.
constexpr const char* kStyleLetters = "SDLU";
// The corners' messages end alike: their names and this text, written on
// after them, make the same line.
constexpr const char* kNumberIncorrect = " number is incorrect.";

// BOX's rows; SBOX and FILL check their first five by them, GROWBOX,
// COPYBLOCK and MOVEBLOCK their first four, then each its own.
const ParamCheck kBoxChecks[] = {
    {2, kColumn, kJoined | kAsFirst, "X1", kNumberIncorrect},
    {3, kRow, kJoined | kAsSecond, "Y1", kNumberIncorrect},
    {4, kColumn, kJoined | kAsThird, "X2", kNumberIncorrect},
    {5, kRow, kJoined | kAsFourth, "Y2", kNumberIncorrect},
    {6, kAnyByte, kJoined | kAsFifth, "color attribute", nullptr},
    {7, kOneOfLetters, kOneLine | kNeedsAsSixth, "S, D, L or U", kStyleLetters},
};

const ParamCheck kSboxChecks[] = {
    {7, kAnyByte, kJoined | kAsSixth, "shadow-color ", nullptr},
    {8, kOneOfLetters, kOneLine | kNeedsAsSeventh, "S, D, L or U", kStyleLetters},
};

const ParamCheck kGrowBoxChecks[] = {
    {6, kAnyByte, kJoined | kAsFifth, "foreground-color", nullptr},
    {7, kAnyByte, kJoined | kAsFifth, "background-color", nullptr},
    {8, kOneOfLetters, kOneLine | kNeedsAsSeventh, "S, D, L or U", kStyleLetters},
};

// The line style (parameter 8) is looked at before the direction.
const ParamCheck kDrawLineChecks[] = {
    {2, kColumn, kJoined | kAsFirst, "X1", kNumberIncorrect},
    {3, kColumn, kJoined | kAsSecond, "Y1", kNumberIncorrect},
    {4, kColumn, kJoined | kAsThird, "X2", kNumberIncorrect},
    {5, kAnyByte, kJoined | kAsFifth, "foreground-color ", nullptr},
    {6, kAnyByte, kJoined | kAsSixth, "background-color ", nullptr},
    {8, kOneOfWords, kOneLine | kNeedsAsEigth, "S or D", "S\0D\0"},
    {7, kOneOfWords, kOneLine | kNeedsAsSeventh, "H or V", "H\0V\0"},
};
enum : uint8_t { kHorizontal, kVertical };

// FILL's nine texts, set by each FILL before it paints, so that the pieces
// can be one constant table.
Text FillTexts[9] NOT_CLEARED_AT_START;
constexpr PaintPieces kFillPieces = {&FillTexts[8], &FillTexts[1], &FillTexts[5], &FillTexts[7], &FillTexts[3],
                                     &FillTexts[0], &FillTexts[6], &FillTexts[2], &FillTexts[4]};

// COPYBLOCK and MOVEBLOCK: the same checks, each message naming the
// command that runs.
const ParamCheck kBlockChecks[] = {
    {6, kColumn, kOneLine | kAsFifth, "X number is incorrect.", nullptr},
    {7, kRow, kOneLine | kAsSixth, "Y number is incorrect.", nullptr},
};

void BlockCommand(bool move) {
  int32_t v[6];
  CheckParams(kBoxChecks, 4, v);
  CheckParams(kBlockChecks, v + 4);
  CopyOrMoveArea(uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3]), uint8_t(v[4]), uint8_t(v[5]), move);
}

// The inside of a console box: set before each box, so that the pieces can
// be one constant table. SBOX then writes its shadow's block through it.
Text Blank NOT_CLEARED_AT_START;
constexpr PaintPieces kBoxPieces = {&Blank,
                                    &BorderTexts[kBorderHorizontal],
                                    &BorderTexts[kBorderHorizontal],
                                    &BorderTexts[kBorderVertical],
                                    &BorderTexts[kBorderVertical],
                                    &BorderTexts[kBorderTopLeft],
                                    &BorderTexts[kBorderBottomLeft],
                                    &BorderTexts[kBorderTopRight],
                                    &BorderTexts[kBorderBottomRight]};

// The box through the console in the border characters of the style
// (0 to 3 for S, D, L, U), its whole rectangle blanked first.
void ConsoleBox(const int32_t* v, uint8_t color, int32_t style) {
  SetBoxStyle(uint8_t(style + 1));
  SetConsoleColor(color);
  Blank.len = 1;
  Blank.ch[0] = ' ';
  PaintRectangle(uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3]), kBoxPieces);
}

}  // namespace

void BoxCommand() {
  int32_t v[6];
  CheckParams(kBoxChecks, v);
  ConsoleBox(v, uint8_t(v[4]), v[5]);
}

// The shadow lies one column right of the box and one row below it, in
// full blocks of its own colour; a place past the screen is no cursor
// move, so those blocks land where the cursor stands. With the bottom row
// on the screen, a column inside the window is stored as its writes would
// store it: no write there scrolls, and the bottom row's own move makes
// the cursor's place before it of no account.
void SboxCommand() {
  int32_t v[7];
  CheckParams(kBoxChecks, 5, v);
  CheckParams(kSboxChecks, v + 5);
  ConsoleBox(v, uint8_t(v[4]), v[6]);
  uint8_t x1 = uint8_t(v[0]), x2 = uint8_t(v[2]), y1 = uint8_t(v[1]), y2 = uint8_t(v[3]);
  SetConsoleColor(uint8_t(v[5]));
  // The box is drawn: its inside's text becomes the shadow's block.
  Text& block = Blank;
  block.ch[0] = '\xDB';
  HoldCursor();
  if (x1 <= x2 && x2 < ConsoleColumns() && y2 < ConsoleRows()) {
    CheckBreak();
    PaintColumnCells(uint8_t(x2 + 1), uint8_t(y1 + 1), y2, '\xDB');
  } else {
    for (int16_t r = int16_t(y1 + 1); r <= y2; ++r) ConsoleWriteAt(uint8_t(x2 + 1), uint8_t(r), block, 1);
  }
  ConsoleWriteAt(uint8_t(x1 + 1), uint8_t(y2 + 1), block, int16_t(x2 - x1 + 1));
  ReleaseCursor();
}

void GrowBoxCommand() {
  int32_t v[7];
  CheckParams(kBoxChecks, 4, v);
  CheckParams(kGrowBoxChecks, v + 4);
  GrowFilledFrame(uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3]), uint8_t(v[4]), uint8_t(v[5]),
                  uint8_t(v[6] + 1));
}

// Rows up to 80 are taken for a vertical line and for the row of a
// horizontal one; what lies below the screen is not drawn.
void DrawLineCommand() {
  int32_t v[7];
  CheckParams(kDrawLineChecks, v);
  uint8_t fg = uint8_t(v[3]), bg = uint8_t(v[4]), style = uint8_t(v[5] + 1);
  if (v[6] == kVertical) {
    DrawColumnLine(uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), fg, bg, style);
  } else {
    DrawRowLine(uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), fg, bg, style);
  }
}

// The nine texts run clockwise from the top-left corner, the inside last;
// each is written whole, however long it is.
void FillCommand() {
  int32_t v[5];
  CheckParams(kBoxChecks, 5, v);
  for (uint8_t i = 0; i < 9; ++i) {
    FillTexts[i].len = 0;
    TextAddText(FillTexts[i], Param(uint8_t(7 + i)));
  }
  SetConsoleColor(uint8_t(v[4]));
  PaintRectangle(uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3]), kFillPieces);
}

// Corners in reverse order copy nothing; a destination that reaches past
// the screen is put there as far as the screen goes.
void CopyBlockCommand() { BlockCommand(false); }

void MoveBlockCommand() { BlockCommand(true); }
