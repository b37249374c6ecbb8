// FILL, COPYBLOCK, MOVEBLOCK, SAVESCREEN and RESTORESCREEN: rectangles of
// the screen and the whole screen.
#include "common/cmdline.h"
#include "common/number.h"
#include "screen/console_paint.h"
#include "screen/screen_store.h"
#include "toolkit/areas.h"
#include "toolkit/console.h"

namespace {

const ParamCheck kFillChecks[] = {
    {2, kColumn, kOneLine, AS_FIRST "X1 number is incorrect.", nullptr},
    {3, kRow, kOneLine, AS_SECOND "Y1 number is incorrect.", nullptr},
    {4, kColumn, kOneLine, AS_THIRD "X2 number is incorrect.", nullptr},
    {5, kRow, kOneLine, AS_FOURTH "Y2 number is incorrect.", nullptr},
    {6, kAnyByte, kJoined, AS_FIFTH "color attribute", nullptr},
};

// COPYBLOCK and MOVEBLOCK: the same checks, each message naming the
// command that runs.
const ParamCheck kBlockChecks[] = {
    {2, kColumn, kOneLine, AS_FIRST "X1 number is incorrect.", nullptr},
    {3, kRow, kOneLine, AS_SECOND "Y1 number is incorrect.", nullptr},
    {4, kColumn, kOneLine, AS_THIRD "X2 number is incorrect.", nullptr},
    {5, kRow, kOneLine, AS_FOURTH "Y2 number is incorrect.", nullptr},
    {6, kColumn, kOneLine, AS_FIFTH "X number is incorrect.", nullptr},
    {7, kRow, kOneLine, AS_SIXTH "Y number is incorrect.", nullptr},
};

}  // namespace

// The nine texts run clockwise from the top-left corner, the inside last;
// each is written whole, however long it is.
void FillCommand() {
  int32_t v[5];
  CheckParams(kFillChecks, v);
  Text piece[9];
  for (uint8_t i = 0; i < 9; ++i) piece[i] = Param(uint8_t(7 + i));
  SetConsoleColor(uint8_t(v[4]));
  const PaintPieces pieces = {&piece[8], &piece[1], &piece[5], &piece[7], &piece[3],
                              &piece[0], &piece[6], &piece[2], &piece[4]};
  PaintRectangle(uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3]), pieces);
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
