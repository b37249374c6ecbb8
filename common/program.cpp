/*
 * Carries a run from start-up to exit: after the shared services start, the command word picks the
 * first row whose listing begins with it, and that row's handler runs if the word count fits. A
 * wrong count prints the row's syntax line instead. No words, a usage word where the program has a
 * short grid, or no usable row leads to the usage screen.
 */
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

namespace {

// A small letter of the word is taken as its capital, and only where the
// word and the listing differ: most batch files write their command words
// in capitals.
bool SameWord(const char* listing, const char* word) {
  for (;; ++listing, ++word) {
    char c = *word;
    if (c != *listing && (uint8_t(c - 'a') >= 26 || char(c - 32) != *listing)) break;
  }
  // Both must end together: FILE stops at the D of FILEDIR and is no match.
  return *word == kWordEnd && (*listing == ' ' || *listing == 0);
}

bool IsUsageWord(const Text& word) {
  // The words lie end to end, each closed by a zero; an empty one ends the walk.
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
  const char* word = CommandWordChars();
  if (program.shortGrid != nullptr && word[0] == '/' && IsUsageWord(CommandWord())) ShowUsage(program);
  char first = UpperChar(word[0]);
  for (uint8_t i = 0; i < program.commandCount; ++i) {
    const Command& row = program.commands[i];
    // Most rows differ in the word's first letter.
    if (row.listing[0] != first || !SameWord(row.listing + 1, word + 1)) continue;
    if (row.handler == nullptr) break;
    // The count includes the command word: FILEDIR A B gives 3, so 2 words, over its maximum of 1.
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
