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
  if (part <= 1) {
    // The name is converted where it was made, and stored from there.
    Text name = part == 0 ? MonthName(today.month) : WeekdayName(today.weekday);
    UpperChars(name.ch, name.len);
    StoreAnswer(kSplitDateName, name);
    return;
  }
  Text number;
  TextClear(number);
  TextAddDecimal(number, part == 2 ? today.day : today.year);
  StoreAnswer(kSplitDateName, number);
}
