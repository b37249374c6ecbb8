#include "common/program.h"

#include "common/cmdline.h"
#include "common/message.h"
#include "platform/platform.h"
#include "toolkit/clock.h"
#include "toolkit/console.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"

void ProgramStart() {
  RuntimeStart();
  ConsoleStart();
  ScreenStart();
  ClockStart();
  CalibrateDelay();
  MouseStart();
  // The popup bookkeeping, then the pick-list settings, follow here.
  CommandLineStart();
}

namespace {

bool IsUsageWord(const Text& word) {
  return TextIs(word, "/?") || TextIs(word, "/H") || TextIs(word, "/ALL") || TextIs(word, "/SHORT");
}

}  // namespace

void RunProgram(const Program& program) {
  ProgramStart();
  if (ParamCount() == 0) ShowUsage(program.usage);
  Text word = CommandWord();
  if (program.usageWords && IsUsageWord(word)) ShowUsage(program.usage);
  for (uint8_t i = 0; i < program.commandCount; ++i) {
    if (TextIs(word, program.commands[i].word)) {
      program.commands[i].handler();
      EndProgram(0);
    }
  }
  ShowUsage(program.usage);
}
