// BOX, SBOX, GROWBOX, DRAWLINE, MESSAGE and MESSAGEBOX: framed boxes and
// lines, and messages that wait for a key. BOX and SBOX draw through the
// console; the others write straight into video memory.
#include "common/cmdline.h"
#include "common/number.h"
#include "platform/platform.h"
#include "toolkit/console_paint.h"
#include "toolkit/console.h"
#include "toolkit/frames.h"
#include "toolkit/key_messages.h"

namespace {

// The style letters in the order of the box style numbers 1 to 4.
constexpr const char* kStyleLetters = "SDLU";

// BOX's rows; SBOX and GROWBOX check their first five and four rows by
// them, then their own.
const ParamCheck kBoxChecks[] = {
    {2, kColumn, kOneLine | kAsFirst, "X1 number is incorrect.", nullptr},
    {3, kRow, kOneLine | kAsSecond, "Y1 number is incorrect.", nullptr},
    {4, kColumn, kOneLine | kAsThird, "X2 number is incorrect.", nullptr},
    {5, kRow, kOneLine | kAsFourth, "Y2 number is incorrect.", nullptr},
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
    {2, kColumn, kOneLine | kAsFirst, "X1 number is incorrect.", nullptr},
    {3, kColumn, kOneLine | kAsSecond, "Y1 number is incorrect.", nullptr},
    {4, kColumn, kOneLine | kAsThird, "X2 number is incorrect.", nullptr},
    {5, kAnyByte, kJoined | kAsFifth, "foreground-color ", nullptr},
    {6, kAnyByte, kJoined | kAsSixth, "background-color ", nullptr},
    {8, kOneOfWords, kOneLine | kNeedsAsEigth, "S or D", "S\0D\0"},
    {7, kOneOfWords, kOneLine | kNeedsAsSeventh, "H or V", "H\0V\0"},
};
enum : uint8_t { kHorizontal, kVertical };

const ParamCheck kMessageChecks[] = {
    {2, kColumn, kOneLine | kAsFirst, "X number is incorrect.", nullptr},
    {3, kRow, kOneLine | kAsSecond, "Y number is incorrect.", nullptr},
    {4, kAnyByte, kJoined | kAsThirth, "foreground-color ", nullptr},
    {5, kAnyByte, kJoined | kAsFourth, "background-color ", nullptr},
};

const ParamCheck kMessageBoxChecks[] = {
    {2, kColumn, kTwoRows | kAsFirst, "X1 number \n\r", nullptr},
    {3, kRow, kTwoRows | kAsSecond, "Y1 number \n\r", nullptr},
    {4, kAnyByte, kTwoRows | kAsThird, "foreground-color ", nullptr},
    {5, kAnyByte, kTwoRows | kAsFourth, "background-color ", nullptr},
    {6, kOneOfLetters, kOneLine | kNeedsAsFifth, "S, D, L or U", kStyleLetters},
};

// The inside of a console box: set before each box, so that the pieces can
// be one constant table.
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
  TextSetZ(Blank, " ");
  PaintRectangle(uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3]), kBoxPieces);
}

// A blank, the words from parameter `first` on with single blanks, a blank.
Text MessageText(uint8_t first) {
  Text text;
  TextSetZ(text, " ");
  TextAddText(text, JoinWords(first));
  TextAdd(text, ' ');
  return text;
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
  Text block;
  TextSetZ(block, "\xDB");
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

void MessageCommand() {
  int32_t v[4];
  CheckParams(kMessageChecks, v);
  ShowLineMessage(uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3]), MessageText(6));
}

void MessageBoxCommand() {
  int32_t v[5];
  CheckParams(kMessageBoxChecks, v);
  ShowBoxMessage(uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3]), uint8_t(v[4] + 1), MessageText(7));
}
