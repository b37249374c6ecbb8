/*
 * Builds the time and date texts from a fresh clock reading at each call; ShowTime writes the time
 * where ClockDisplay says. ClockDisplay is all zero until ClockStart fills it, while positions
 * count from 1, so ClockStart comes first.
 */
#include "toolkit/clock.h"

#include "base/names.h"
#include "toolkit/dos_clock.h"
#include "toolkit/screen.h"

ClockSettings ClockDisplay;

namespace {

// A colon and two digits: the minutes or the seconds.
void AddTimePart(Text& t, uint8_t n) {
  // 5 gives ":05" and 42 gives ":42"; n must stay below 100, as the tens get one character.
  const char part[] = {':', char('0' + n / 10), char('0' + n % 10), 0};
  TextAddZ(t, part);
}

}  // namespace

void ClockStart() { ClockDisplay = ClockSettings{67, 1, 15, 0}; }

Text TimeText() {
  DosTime now = NowTime();
  Text t;
  TextClear(t);
  uint8_t hour = now.hours;
  const char* suffix = " a.m.";
  if (hour >= 12) {
    suffix = " p.m.";
    if (hour > 12) {
      hour = uint8_t(hour - 12);
      if (hour < 10) TextAdd(t, ' ');
    }
  }
  TextAddDecimal(t, hour);
  AddTimePart(t, now.minutes);
  AddTimePart(t, now.seconds);
  TextAddZ(t, suffix);
  return t;
}

Text DateText() {
  DosDate today = TodayDate();
  Text t = WeekdayName(today.weekday);
  TextAdd(t, ' ');
  TextAddText(t, MonthName(today.month));
  TextAdd(t, ' ');
  TextAddDecimal(t, today.day);
  TextAddZ(t, ", ");
  TextAddDecimal(t, today.year);
  return t;
}

void ShowTime() {
  const ClockSettings& c = ClockDisplay;
  PutText(c.column, c.row, ComposeAttr(c.foreground, c.background), TimeText());
}
