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

bool IsCommandWord(const Command& row, const Text& word) {
  const char* p = row.listing;
  const char* w = word.ch;
  while (*p == *w) ++p, ++w;
  return w == word.ch + word.len && (*p == ' ' || *p == 0);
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
  // A code below any listing's characters and above none of the word's ends
  // the word, so the comparison needs no count: it stops at the first
  // difference, and at the word's end there is one.
  word.ch[word.len] = 1;
  for (uint8_t i = 0; i < program.commandCount; ++i) {
    const Command& row = program.commands[i];
    // Most rows differ in the word's first letter.
    if (row.listing[0] != word.ch[0] || !IsCommandWord(row, word)) continue;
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
