/*
 * Looks names up by slot number: both functions scale their argument to a slot, and FromSlot
 * copies out its counted characters.
 */
#include "base/names.h"

// The lengths are octal: \11 is 9, which fills its slot without padding.
const char WeekdayNames[7 * kNameSlot + 1] =
    "\6Sunday\0\0\0"
    "\6Monday\0\0\0"
    "\7Tuesday\0\0"
    "\11Wednesday"
    "\10Thursday\0"
    "\6Friday\0\0\0"
    "\10Saturday\0";

const char MonthNames[12 * kNameSlot + 1] =
    "\7January\0\0"
    "\10February\0"
    "\5March\0\0\0\0"
    "\5April\0\0\0\0"
    "\3May\0\0\0\0\0\0"
    "\4June\0\0\0\0\0"
    "\4July\0\0\0\0\0"
    "\6August\0\0\0"
    "\11September"
    "\7October\0\0"
    "\10November\0"
    "\10December\0";

namespace {

// Out of line: the day and the month names would each carry a copy.
__attribute__((noinline)) Text FromSlot(const char* slot) {
  Text t;
  t.len = uint8_t(slot[0]);
  __builtin_memcpy(t.ch, slot + 1, t.len);
  return t;
}

}  // namespace

// Day 7 wraps to Sunday.
Text WeekdayName(uint8_t day) { return FromSlot(WeekdayNames + (day % 7) * kNameSlot); }

Text MonthName(uint8_t month) {
  // 0 and 13 both give January, keeping the index inside the table.
  if (month < 1 || month > 12) month = 1;
  return FromSlot(MonthNames + (month - 1) * kNameSlot);
}
