#include "common/usage.h"

#include "common/cmdline.h"
#include "common/message.h"
#include "platform/platform.h"
#include "toolkit/console.h"

namespace {

constexpr uint8_t kLinesBeforePrompt = 16;

// "-=≡ Push any key ≡=-" in code page 437.
const char kPrompt[] = "-=\xF0 Push any key \xF0=-";

void Line(const char* text) {
  ConsoleWriteZ(text);
  ConsoleLineEnd();
}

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

void ShowUsage(const UsageScreen& screen) {
  SetForeground(14);
  ShowBanner(screen.bannerName, screen.title, screen.version);
  CursorTo(1, uint8_t(CursorRow() - 1));
  SetConsoleColor(7);
  ConsoleLineEnd();
  SetForeground(10);
  Line(screen.heading);
  ConsoleLineEnd();
  SetForeground(13);
  Line("Commands are:");
  SetConsoleColor(3);

  Text form = CommandWord();
  if (screen.shortRows == nullptr) {
    for (uint8_t i = 0; i < screen.listingLines; ++i) Line(screen.listing[i]);
  } else if (TextIs(form, "/ALL")) {
    for (uint8_t i = 0; i < screen.listingLines; ++i) {
      if (i == kLinesBeforePrompt) PagingPrompt();
      Line(screen.listing[i]);
    }
  } else if (TextIs(form, "/SHORT")) {
    for (uint8_t i = 0; i < screen.shortLines; ++i) Line(screen.shortRows[i]);
  } else {
    Line("  /ALL    display full commands and descriptions");
    Line("  /SHORT  display commands without descriptions");
  }
  SetConsoleColor(7);
  EndProgram(0);
}
