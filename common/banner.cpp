#include "base/names.h"
#include "common/usage.h"
#include "toolkit/console.h"
#include "toolkit/dos_clock.h"

namespace {
const char kMakerLine[] = "Copyright (c) Tolvane developers. Free to use in any batch file.";
}

void ShowBanner(const char* name, const char* title, const char* version) {
  DosDate today = TodayDate();
  Text line;
  TextClear(line);
  for (const char* p = name; *p; ++p) TextAdd(line, UpperChar(*p));
  TextAddZ(line, "   ");
  TextAddZ(line, title);
  TextAddZ(line, "   Version ");
  TextAddZ(line, version);
  TextAddZ(line, "   ");
  TextAddText(line, MonthName(today.month));
  TextAdd(line, ' ');
  TextAddDecimal(line, today.year);
  TextAdd(line, '.');
  ConsoleWrite(line);
  ConsoleLineEnd();
  ConsoleWriteZ(kMakerLine);
  ConsoleLineEnd();
  ConsoleLineEnd();
}
