// CLOCK, COUNT and DATE: the time, a counter and today's date on the screen.
#include "base/text.h"
#include "common/number.h"
#include "screen/prompt_keys.h"
#include "toolkit/clock.h"
#include "toolkit/console.h"
#include "toolkit/timing.h"

namespace {

// clang-format off
const ParamCheck kCountChecks[] = {
    {2, kColumn, kOneLine | kAsFirst, "X number is incorrect.", nullptr},
    {3, kRow, kOneLine | kAsSecond, "Y number is incorrect.", nullptr},
    {4, kAnyByte, kJoined | kAsThirth, "color attribute", nullptr},
    {5, kCount2500, kJoined | kAsFourth, "count-number", " is incorrect."},
    {6, kOneOfWords, kOneLine | kNeedsAsFifth, "F or B", "F\0B\0"},
};
// clang-format on

const ParamCheck kClockChecks[] = {
    {2, kAnyByte, kJoined | kAsFirst, "color attribute", nullptr},
};

// clang-format off
const ParamCheck kDateChecks[] = {
    {2, kColumn, kOneLine | kAsFirst, "X number is incorrect.", nullptr},
    {3, kRow, kOneLine | kAsSecond, "Y number is incorrect.", nullptr},
    {4, kAnyByte, kJoined | kAsThird, "color attribute", nullptr},
};
// clang-format on

}  // namespace

// One value a second over the same cells; a value with fewer digits than
// the one before leaves that one's last digits standing, as a batch file
// sees it. A count of 0 counts nothing.
void CountCommand() {
  int32_t v[5];
  CheckParams(kCountChecks, v);
  uint8_t x = uint8_t(v[0]), y = uint8_t(v[1]), color = uint8_t(v[2]);
  int16_t count = int16_t(v[3]);
  bool forward = v[4] == 0;
  for (int16_t i = 1; i <= count; ++i) {
    int16_t value = forward ? i : int16_t(count + 1 - i);
    SetConsoleColor(color);
    CursorTo(x, y);
    Text t;
    TextSetZ(t, value < 10 ? " " : "");
    TextAddDecimal(t, value);
    ConsoleWrite(t);
    DelayMs(1000);
  }
}

namespace {

// The clock shows at least once, so that it stands on the screen even when
// the key was typed ahead; then it runs until a key is waiting.
void RunClock() {
  do {
    ShowTime();
  } while (!ConsoleKeyWaiting());
}

}  // namespace

// The stored key keeps the case it was typed in.
void ClockCommand() {
  int32_t v[1];
  CheckParams(kClockChecks, v);
  ClockDisplay.foreground = uint8_t(v[0]);
  StoreKeyThroughSets("CLOCK=", 3, RunClock, false);
}

void DateCommand() {
  int32_t v[3];
  CheckParams(kDateChecks, v);
  SetConsoleColor(uint8_t(v[2]));
  CursorTo(uint8_t(v[0]), uint8_t(v[1]));
  ConsoleWrite(DateText());
}
