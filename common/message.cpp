#include "common/message.h"

#include "platform/platform.h"
#include "toolkit/console.h"

__attribute__((weak)) void WritePhrased(const char* text) { ConsoleWriteZ(text); }

// Out of line even where few calls are left: a copy at each costs more.
__attribute__((noinline)) void MessageLine(const char* text) {
  WritePhrased(text);
  ConsoleLineEnd();
}

void MessageJoined(const char* first, const char* second) {
  ConsoleWriteZ(first);
  MessageLine(second);
}

void MessageTwoRows(const char* first, const char* second) {
  ConsoleWriteZ(first);
  uint16_t n = 0;
  while (first[n] != 0) ++n;
  if (n < 2 || first[n - 2] != '\n' || first[n - 1] != '\r') ConsoleWriteZ("\n\r");
  MessageLine(second);
}
