// SPLITDATE: one part of today's date for the batch file.
#include "base/names.h"
#include "common/masterenv.h"
#include "common/number.h"
#include "toolkit/dos_clock.h"

namespace {

const ParamCheck kSplitDateCheck = {2, kOneOfLetters, kOneLine, "SPLITDATE needs M, D, N or Y as a parameter.", "MDNY"};

// Each reads today's date from DOS when it is called.
Text TodayMonthName() { return MonthName(TodayDate().month); }
Text TodayDayName() { return WeekdayName(TodayDate().weekday); }

Text TodayDayNumber() {
  Text t;
  TextClear(t);
  TextAddDecimal(t, TodayDate().day);
  return t;
}

Text TodayYearText() {
  Text t;
  TextClear(t);
  TextAddDecimal(t, TodayDate().year);
  return t;
}

Text (*const kParts[4])() = {TodayMonthName, TodayDayName, TodayDayNumber, TodayYearText};

}  // namespace

// Only the first letter of the word counts: "year" is Y.
void SplitDateCommand() { StoreAnswer("SPLITDATE=", UpperText(kParts[CheckParam(kSplitDateCheck)]())); }
