#include "base/names.h"
#include "common/usage.h"
#include "toolkit/console.h"
#include "toolkit/dos_clock.h"

namespace {
// With the line end after it and the blank line below.
const char kMakerLine[] = "Copyright (c) Tolvane developers. Free to use in any batch file.\r\n\r\n";
}  // namespace

void ShowBanner(const char* banner) {
  DosDate today = TodayDate();
  ConsoleWriteZ(banner);
  Text line = MonthName(today.month);
  TextAdd(line, ' ');
  TextAddDecimal(line, today.year);
  TextAdd(line, '.');
  ConsoleWrite(line);
  ConsoleLineEnd();
  ConsoleWriteZ(kMakerLine);
}
