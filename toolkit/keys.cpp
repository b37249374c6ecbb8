#include "toolkit/keys.h"

#include "toolkit/bios_keyboard.h"
#include "toolkit/console.h"
#include "toolkit/mouse.h"
#include "toolkit/timing.h"

namespace {

// The pointer's home, columns and rows from 1; it reads back from 0 as
// column 39, row 12, so the tests below are lopsided: a move up or left
// counts after one cell, a move down or right only after three.
constexpr uint8_t kHomeColumn = 40;
constexpr uint8_t kHomeRow = 13;
// Long enough for a click to be let go, so that one press gives one code.
constexpr uint16_t kButtonDelayMs = 200;

// Scan codes below 128 that have a key code (scan + 128), one bit each:
// Shift-Tab, the Alt letters, F1 to F10, the cursor block and everything
// from End on. The others (Alt-Backspace, Alt-[ ...) are dropped.
struct ScanSet {
  uint8_t bits[16];
};

constexpr ScanSet MappedScans() {
  const uint8_t ranges[][2] = {{15, 25}, {30, 38}, {44, 50}, {59, 68}, {71, 73}, {75, 75}, {77, 77}, {79, 127}};
  ScanSet set{};
  for (const auto& range : ranges) {
    for (unsigned s = range[0]; s <= range[1]; ++s) set.bits[s / 8] = uint8_t(set.bits[s / 8] | (1 << (s % 8)));
  }
  return set;
}

constexpr ScanSet kMappedScans = MappedScans();

// 0 for a scan code that has no key code.
uint8_t ExtendedKeyCode(uint8_t scan) {
  if (scan >= 128) return scan <= 140 ? uint8_t(scan + 6) : 0;
  return (kMappedScans.bits[scan / 8] >> (scan % 8)) & 1 ? uint8_t(scan + 128) : 0;
}

// The home as GetKey measures from it: the cell the pointer reads back in
// once put home, plus one each way, so column 40 and row 13 as placed in
// the 80-column modes, where it reads as 39 and 12.
int16_t HomeColumn, HomeRow;

// One reading of the mouse: a button code, replaced by a move code when the
// pointer has left its home far enough; 0 for neither.
uint8_t MouseCode() {
  int16_t column, row;
  uint8_t buttons = ReadMouse(column, row);
  uint8_t code = 0;
  if (buttons == 1 || buttons == 2) {
    code = buttons == 1 ? kLeftButton : kRightButton;
    DelayMs(kButtonDelayMs);
    while (CountPresses(uint8_t(buttons - 1))) {
    }
  }
  int16_t down = int16_t(row - HomeRow), right = int16_t(column - HomeColumn);
  if (down > 1) {
    code = kMouseDown;
  } else if (down < -1) {
    code = kMouseUp;
  } else if (right > HorizontalSlack) {
    code = kMouseRight;
  } else if (-right > HorizontalSlack) {
    code = kMouseLeft;
  }
  return code;
}

}  // namespace

uint8_t GetKey() {
  // F11, F12 and the other keys of the 101-key keyboard reach a program
  // only through the BIOS's extended functions, where it has them.
  bool extended = BiosHasExtendedKeyboard();
  if (MousePresent) {
    PlaceMouse(kHomeColumn, kHomeRow);
    // A driver in a 40-column mode counts 16 pixels a cell and reads the
    // place back a cell further left: measured from the fixed home, the
    // pointer would have moved left before the hand has moved at all.
    ReadMouse(HomeColumn, HomeRow);
    ++HomeColumn;
    ++HomeRow;
    for (;;) {
      uint8_t code = MouseCode();
      if (code != 0) return code;
      if (extended ? BiosExtendedKeyWaiting() : BiosKeyWaiting()) break;
    }
  }
  for (;;) {
    CheckBreak();
    uint16_t key = extended ? BiosReadExtendedKey() : BiosReadKey();
    CheckBreak();
    uint8_t ch = uint8_t(key), scan = uint8_t(key >> 8);
    // The extended functions mark the grey keys with E0h (F0h for a few
    // combinations) where the keypad's twins have 0.
    if ((ch == 0xE0 || ch == 0xF0) && scan != 0) ch = 0;
    if (ch != 0) return ch;
    // Ctrl-Break leaves a zero word in the buffer: it reads as ^C.
    if (scan == 0) return 3;
    uint8_t code = ExtendedKeyCode(scan);
    if (code != 0) return code;
  }
}
