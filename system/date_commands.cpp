// SPLITDATE: one part of today's date for the batch file.
#include "base/names.h"
#include "common/masterenv.h"
#include "common/number.h"
#include "toolkit/dos_clock.h"

namespace {

const ParamCheck kSplitDateCheck = {2, kOneOfLetters, kOneLine, "SPLITDATE needs M, D, N or Y as a parameter.", "MDNY"};

const char kSplitDateName[] = "SPLITDATE=";

}  // namespace

// Only the first letter of the word counts: "year" is Y.
void SplitDateCommand() {
  uint8_t part = uint8_t(CheckParam(kSplitDateCheck));
  DosDate today = TodayDate();
  // Each part goes to the store as the routine that makes it returns it: a
  // text copied on the way costs more than the call it would save.
  if (part == 0) {
    StoreAnswer(kSplitDateName, UpperText(MonthName(today.month)));
  } else if (part == 1) {
    StoreAnswer(kSplitDateName, UpperText(WeekdayName(today.weekday)));
  } else {
    Text number;
    TextClear(number);
    TextAddDecimal(number, part == 2 ? today.day : today.year);
    StoreAnswer(kSplitDateName, number);
  }
}
