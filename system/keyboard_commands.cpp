// The keyboard commands: the lock keys, the type-ahead buffer, a key wait,
// the spinner and the line input.
#include "common/cmdline.h"
#include "common/masterenv.h"
#include "common/number.h"
#include "platform/pc.h"
#include "system/system_words.h"
#include "toolkit/bios_keyboard.h"
#include "toolkit/console.h"
#include "toolkit/line_input.h"
#include "toolkit/timing.h"

namespace {

// clang-format off
const ParamCheck kCapsLockCheck = {2, kOneOfWords, kOneLine | kNeedsAs, "as ON or OFF", kOnOffWords};
const ParamCheck kNumLockCheck = {2, kOneOfWords, kOneLine | kNeedsAs, "as ON or OFF", kOnOffWords};
const ParamCheck kScrollLockCheck = {2, kOneOfWords, kOneLine | kNeedsAs, "as ON or OFF", kOnOffWords};

const ParamCheck kKeyradChecks[] = {
    {2, kColumn, kOneLine | kAsFirst, "X number is incorrect.", nullptr},
    {3, kRow, kOneLine | kAsSecond, "Y number is incorrect.", nullptr},
    {4, kAnyByte, kJoined | kAsThirth, "color attribute", nullptr},
};
// Checked once the colour is set, so its message comes in that colour.
const ParamCheck kKeyradDirection = {5, kOneOfWords, kOneLine | kNeedsAsFourth, "L or R", "L\0R\0"};

const ParamCheck kLineInColor = {2, kAnyByte, kJoined | kAsFirst, "color attribute", nullptr};
// clang-format on

// The spinner's frames in drawing order: L turns counter-clockwise, R
// clockwise.
const char kFrames[2][4] = {{'\\', '-', '/', '|'}, {'\\', '|', '/', '-'}};
constexpr uint16_t kFrameMs = 100;

constexpr uint8_t kLineMax = 126;

void LockCommand(uint8_t mask, const ParamCheck& check) { SetLockKey(mask, CheckParam(check) == 0); }

// Each frame is written through the console at (column, row), which a
// position outside the window leaves to the running cursor. A key is looked
// for after every fourth frame.
void SpinUntilKey(uint8_t column, uint8_t row, const char* frames) {
  for (;;) {
    for (uint8_t i = 0; i < 4; ++i) {
      CursorTo(column, row);
      char frame[2] = {frames[i], 0};
      ConsoleWriteZ(frame);
      DelayMs(kFrameMs);
    }
    if (BiosKeyWaiting()) {
      ConsoleReadKey();
      return;
    }
  }
}

}  // namespace

void CapsLockCommand() { LockCommand(kbd::kCapsLock, kCapsLockCheck); }
void NumLockCommand() { LockCommand(kbd::kNumLock, kNumLockCheck); }
void ScrollLockCommand() { LockCommand(kbd::kScrollLock, kScrollLockCheck); }

void ClearBufferCommand() { EmptyKeyBuffer(); }

// The key is read through the console, so a Ctrl-Break ends the run there.
void InkeyCommand() { ConsoleReadKey(); }

void KeyradCommand() {
  int32_t v[3];
  CheckParams(kKeyradChecks, v);
  SetConsoleColor(uint8_t(v[2]));
  int32_t direction = CheckParam(kKeyradDirection);
  SpinUntilKey(uint8_t(v[0]), uint8_t(v[1]), kFrames[direction]);
}

void LineInCommand() {
  SetConsoleColor(uint8_t(CheckParam(kLineInColor)));
  Text prompt = JoinWords(3);
  TextAdd(prompt, ' ');
  ConsoleWrite(prompt);
  StoreAnswer("LINEIN=", ReadLine(kLineMax));
}
