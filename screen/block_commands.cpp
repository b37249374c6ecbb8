// FILL, COPYBLOCK, MOVEBLOCK, SAVESCREEN and RESTORESCREEN: rectangles of
// the screen and the whole screen.
#include "common/cmdline.h"
#include "common/number.h"
#include "platform/platform.h"
#include "toolkit/console_paint.h"
#include "screen/screen_store.h"
#include "toolkit/areas.h"
#include "toolkit/console.h"

namespace {

const ParamCheck kFillChecks[] = {
    {2, kColumn, kOneLine | kAsFirst, "X1 number is incorrect.", nullptr},
    {3, kRow, kOneLine | kAsSecond, "Y1 number is incorrect.", nullptr},
    {4, kColumn, kOneLine | kAsThird, "X2 number is incorrect.", nullptr},
    {5, kRow, kOneLine | kAsFourth, "Y2 number is incorrect.", nullptr},
    {6, kAnyByte, kJoined | kAsFifth, "color attribute", nullptr},
};

// FILL's nine texts, set by each FILL before it paints, so that the pieces
// can be one constant table.
Text FillTexts[9] NOT_CLEARED_AT_START;
constexpr PaintPieces kFillPieces = {&FillTexts[8], &FillTexts[1], &FillTexts[5], &FillTexts[7], &FillTexts[3],
                                     &FillTexts[0], &FillTexts[6], &FillTexts[2], &FillTexts[4]};

// COPYBLOCK and MOVEBLOCK: the same checks, each message naming the
// command that runs.
const ParamCheck kBlockChecks[] = {
    {2, kColumn, kOneLine | kAsFirst, "X1 number is incorrect.", nullptr},
    {3, kRow, kOneLine | kAsSecond, "Y1 number is incorrect.", nullptr},
    {4, kColumn, kOneLine | kAsThird, "X2 number is incorrect.", nullptr},
    {5, kRow, kOneLine | kAsFourth, "Y2 number is incorrect.", nullptr},
    {6, kColumn, kOneLine | kAsFifth, "X number is incorrect.", nullptr},
    {7, kRow, kOneLine | kAsSixth, "Y number is incorrect.", nullptr},
};

}  // namespace

// The nine texts run clockwise from the top-left corner, the inside last;
// each is written whole, however long it is.
void FillCommand() {
  int32_t v[5];
  CheckParams(kFillChecks, v);
  for (uint8_t i = 0; i < 9; ++i) FillTexts[i] = Param(uint8_t(7 + i));
  SetConsoleColor(uint8_t(v[4]));
  PaintRectangle(uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3]), kFillPieces);
}

// Corners in reverse order copy nothing; a destination that reaches past
// the screen is put there as far as the screen goes.
void CopyBlockCommand() {
  int32_t v[6];
  CheckParams(kBlockChecks, v);
  CopyArea(uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3]), uint8_t(v[4]), uint8_t(v[5]));
}

void MoveBlockCommand() {
  int32_t v[6];
  CheckParams(kBlockChecks, v);
  MoveArea(uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3]), uint8_t(v[4]), uint8_t(v[5]));
}

void SaveScreenCommand() { SaveWholeScreen(); }

void RestoreScreenCommand() { RestoreWholeScreen(); }
