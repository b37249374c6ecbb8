#include "common/usage.h"

#include "common/cmdline.h"
#include "common/message.h"
#include "common/program.h"
#include "platform/platform.h"
#include "toolkit/console.h"

namespace {

constexpr uint8_t kLinesBeforePrompt = 16;

// "-=≡ Push any key ≡=-" in code page 437.
const char kPrompt[] = "-=\xF0 Push any key \xF0=-";

// Waits for a key; Esc ends the run, any other key lets the listing go on
// from the prompt's row, now blank.
void PagingPrompt() {
  SetForeground(14);
  ConsoleWriteZ(kPrompt);
  char key = ConsoleReadKey();
  ConsoleWriteZ("\r                    \r");
  if (key == 27) EndProgram(0);
  SetForeground(3);
}

}  // namespace

void ShowUsage(const Program& program) {
  SetForeground(14);
  ShowBanner(program.banner);
  CursorTo(1, uint8_t(CursorRow() - 1));
  SetConsoleColor(7);
  ConsoleLineEnd();
  SetForeground(10);
  MessageLine(program.heading);
  ConsoleLineEnd();
  SetForeground(13);
  MessageLine("Commands are:");
  SetConsoleColor(3);

  Text form = CommandWord();
  bool threeForms = program.shortGrid != nullptr;
  if (!threeForms || TextIs(form, "/ALL")) {
    for (uint8_t i = 0; i < program.commandCount; ++i) {
      ConsoleWriteZ("  ");
      MessageLine(program.commands[i].listing);
      // The prompt stands after the sixteenth line when more follow.
      if (threeForms && i == kLinesBeforePrompt - 1 && i + 1 < program.commandCount) PagingPrompt();
    }
  } else if (TextIs(form, "/SHORT")) {
    for (uint8_t r = 0; r < program.shortLines; ++r) {
      Text line;
      TextClear(line);
      for (uint8_t c = 0, k = r; c < 4 && k < program.commandCount; ++c, k = uint8_t(k + program.shortLines)) {
        while (line.len < program.shortGrid[c]) TextAdd(line, ' ');
        for (const char* p = program.commands[program.shortGrid[4 + k]].listing; *p != 0 && *p != ' '; ++p)
          TextAdd(line, *p);
      }
      ConsoleWrite(line);
      ConsoleLineEnd();
    }
  } else {
    MessageLine("  /ALL    display full commands and descriptions\r\n  /SHORT  display commands without descriptions");
  }
  EndProgram(0);
}
