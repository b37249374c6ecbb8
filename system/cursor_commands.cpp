// The cursor and video commands: the cursor's visibility, shape and
// position, and the text mode.
#include "common/number.h"
#include "platform/pc.h"
#include "platform/platform.h"
#include "system/system_words.h"
#include "toolkit/bios_video.h"
#include "toolkit/console.h"
#include "toolkit/cursor.h"
#include "toolkit/video.h"

namespace {

// clang-format off
const ParamCheck kCursorCheck = {2, kOneOfWords, kOneLine | kNeedsAs, "as ON or OFF", kOnOffWords};
const ParamCheck kCursorSizeCheck = {2, kOneOfWords, kOneLine | kNeedsAs, "HALF, FULL or NORMAL", "HALF\0FULL\0NORMAL\0"};
const ParamCheck kGotoChecks[] = {
    {2, kColumn, kOneLine | kAsFirst, "X number is incorrect.", nullptr},
    {3, kRow, kOneLine | kAsSecond, "Y number is incorrect.", nullptr},
};
const ParamCheck kCurPosChecks[] = {
    {2, kColumn, kOneLine | kAsFirst, "X number is incorrect.", nullptr},
    {3, kRow, kOneLine | kAsSecond, "Y number is incorrect.", nullptr},
};
const ParamCheck kTextModeCheck = {2, kOneOfWords, kOneLine | kNeedsAs, "25, 40 or 43", "25\0" "40\0" "43\0"};
// clang-format on

// Shapes in CURSORSIZE's word order, as top scan lines on a monochrome
// (14 lines a cell) and a colour (8 lines) display; the bottom line is
// always the cell's last.
enum Shape : uint8_t { kHalf, kFull, kNormal };
const uint8_t kTopLine[3][2] = {{8, 4}, {0, 0}, {12, 6}};

bool Monochrome() { return VideoSegment == video::kMonoSeg; }

void CursorShape(Shape shape) {
  bool mono = Monochrome();
  SetCursorShape(kTopLine[shape][mono ? 0 : 1], mono ? 13 : 7);
}

// Bit 5 of the top line switches the cursor off on the adapter.
void CursorHide() { BiosSetCursorShape(0x20, 0x00); }

void CursorSwitch(bool on) {
  if (on)
    CursorShape(kNormal);
  else
    CursorHide();
}

// The BIOS modes of TEXTMODE's words 25, 40 and 43.
const uint8_t kModes[3] = {3, 1, 3};
constexpr uint8_t kEgaLastRow = 42;

}  // namespace

void CursorCommand() { CursorSwitch(CheckParam(kCursorCheck) == 0); }

void CursorSizeCommand() { CursorShape(Shape(CheckParam(kCursorSizeCheck))); }

// Relative to the console window: a place outside it leaves the cursor.
void GotoCommand() {
  int32_t v[2];
  CheckParams(kGotoChecks, v);
  CursorTo(uint8_t(v[0]), uint8_t(v[1]));
}

// The BIOS cursor of the active page, without any window test.
void CurPosCommand() {
  int32_t v[2];
  CheckParams(kCurPosChecks, v);
  PlaceCursor(uint8_t(v[0]), uint8_t(v[1]));
}

void TextModeCommand() {
  int32_t which = CheckParam(kTextModeCheck);
  uint8_t control = FarPeekB(bda::kSeg, bda::kEgaControl);
  FarPokeB(bda::kSeg, bda::kEgaControl, uint8_t(control & ~ega::kNoCursorEmulation));
  BiosSetVideoMode(kModes[which]);
  if (which == 2) {
    BiosLoad8x8Font();
    // The EGA's 43 rows: its cursor needs the shape as given, and its print
    // screen the routine that knows more than 25 rows. A VGA shows 50.
    if (BiosFontLastRow() == kEgaLastRow) {
      control = FarPeekB(bda::kSeg, bda::kEgaControl);
      FarPokeB(bda::kSeg, bda::kEgaControl, uint8_t(control | ega::kNoCursorEmulation));
      SetCursorShape(6, 0);
      BiosSelectAltPrintScreen();
    }
  }
  ConsoleTakeScreen();
  SetConsoleColor(ConsoleStartColor());
}
