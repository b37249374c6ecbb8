#include "common/names.h"
#include "common/usage.h"
#include "platform/platform.h"
#include "toolkit/console.h"

namespace {
const char kMakerLine[] = "Copyright (c) Tolvane developers. Free to use in any batch file.";
}

void ShowBanner(const char* name, const char* title, const char* version) {
  Regs r;
  InitRegs(r);
  r.ah = 0x2A;
  Interrupt(0x21, r);
  Text line;
  TextClear(line);
  for (const char* p = name; *p; ++p) TextAdd(line, UpperChar(*p));
  TextAddZ(line, "   ");
  TextAddZ(line, title);
  TextAddZ(line, "   Version ");
  TextAddZ(line, version);
  TextAddZ(line, "   ");
  TextAddText(line, MonthName(r.dh));
  TextAdd(line, ' ');
  TextAddDecimal(line, r.cx);
  TextAdd(line, '.');
  ConsoleWrite(line);
  ConsoleLineEnd();
  ConsoleWriteZ(kMakerLine);
  ConsoleLineEnd();
  ConsoleLineEnd();
}
