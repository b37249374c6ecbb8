#include "common/program.h"

#include "common/cmdline.h"
#include "common/message.h"
#include "common/usage.h"
#include "platform/platform.h"
#include "toolkit/clock.h"
#include "toolkit/console.h"
#include "toolkit/mouse.h"
#include "toolkit/pick_list.h"
#include "toolkit/popups.h"
#include "toolkit/screen.h"

void ProgramStart() {
  RuntimeStart();
  ConsoleStart();
  ScreenStart();
  ClockStart();
  CalibrateDelay();
  MouseStart();
  PopupStart();
  PickListStart();
  CommandLineStart();
}

const char kNoWords[] = " does not need any parameters.";
const char kNoWordsBare[] = " does not need any parameters";

bool IsCommandWord(const Command& row, const char* word, uint8_t length) {
  const char* p = row.listing;
  for (uint8_t i = 0; i < length; ++i, ++p) {
    if (*p != word[i]) return false;
  }
  return *p == ' ' || *p == 0;
}

namespace {

bool IsUsageWord(const Text& word) {
  if (word.ch[0] != '/') return false;
  for (const char* w = "/?\0/H\0/ALL\0/SHORT\0"; *w != 0; ++w) {
    if (TextIs(word, w)) return true;
    while (*w != 0) ++w;
  }
  return false;
}

}  // namespace

void RunProgram(const Program& program) {
  ProgramStart();
  if (ParamCount() == 0) ShowUsage(program);
  Text word = CommandWord();
  if (program.shortGrid != nullptr && IsUsageWord(word)) ShowUsage(program);
  for (uint8_t i = 0; i < program.commandCount; ++i) {
    const Command& row = program.commands[i];
    // The word is never empty; most rows differ in its first letter.
    if (row.listing[0] != word.ch[0] || !IsCommandWord(row, word.ch, word.len)) continue;
    if (row.handler == nullptr) break;
    uint8_t words = uint8_t(ParamCount() - 1);
    if (words < row.minWords || words > row.maxWords) {
      if (row.syntax == nullptr) {
        MessageLine(row.listing);
      } else {
        if (row.syntax[0] == ' ') WritePhrased(row.listing);
        MessageLine(row.syntax);
      }
    } else {
      row.handler();
    }
    EndProgram(0);
  }
  ShowUsage(program);
}
