#include "toolkit/line_input.h"

#include "toolkit/console.h"

namespace {

constexpr char kEnter = 0x0D;
constexpr char kBackspace = 0x08;
constexpr char kCtrlS = 0x13;
constexpr char kEsc = 0x1B;
constexpr char kCtrlA = 0x01;

// Takes the last echoed character off the screen: back, blank, back. A
// line that wrapped left its character at the end of the row above, where
// a plain backspace in column 1 would not reach.
void EraseLast() {
  if (CursorColumn() == 1 && CursorRow() > 1) {
    uint8_t row = uint8_t(CursorRow() - 1);
    CursorTo(ConsoleColumns(), row);
    ConsoleWriteZ(" ");
    CursorTo(ConsoleColumns(), row);
    return;
  }
  ConsoleWriteZ("\b \b");
}

}  // namespace

Text ReadLine(uint8_t limit) {
  Text line;
  TextClear(line);
  for (;;) {
    char c = ConsoleReadKey();
    if (c == 0) {
      ConsoleReadKey();  // the scan code of a cursor or function key
      continue;
    }
    if (c == kEnter) break;
    if (c == kBackspace || c == kCtrlS || c == kEsc || c == kCtrlA) {
      bool all = c == kEsc || c == kCtrlA;
      while (line.len > 0) {
        --line.len;
        EraseLast();
        if (!all) break;
      }
      continue;
    }
    if (uint8_t(c) < 0x20 || line.len >= limit) continue;
    TextAdd(line, c);
    char echo[2] = {c, 0};
    ConsoleWriteZ(echo);
  }
  ConsoleLineEnd();
  return line;
}
