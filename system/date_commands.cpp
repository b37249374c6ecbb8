// SPLITDATE: one part of today's date for the batch file.
#include "base/names.h"
#include "common/masterenv.h"
#include "common/number.h"
#include "toolkit/dos_clock.h"

namespace {

const ParamCheck kSplitDateCheck = {2, kOneOfLetters, kOneLine, "SPLITDATE needs M, D, N or Y as a parameter.", "MDNY"};

}  // namespace

// Only the first letter of the word counts: "year" is Y.
void SplitDateCommand() {
  uint8_t part = uint8_t(CheckParam(kSplitDateCheck));
  DosDate today = TodayDate();
  Text value;
  if (part == 0) {
    value = MonthName(today.month);
  } else if (part == 1) {
    value = WeekdayName(today.weekday);
  } else {
    TextClear(value);
    TextAddDecimal(value, part == 2 ? today.day : today.year);
  }
  StoreAnswer("SPLITDATE=", UpperText(value));
}
