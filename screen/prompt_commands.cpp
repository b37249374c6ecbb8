// ASK and MENU: a key out of given sets, and a pick list whose choice is
// the exit code.
#include "base/text.h"
#include "common/cmdline.h"
#include "common/masterenv.h"
#include "common/number.h"
#include "platform/platform.h"
#include "screen/prompt_keys.h"
#include "toolkit/console.h"
#include "toolkit/pick_list.h"
#include "toolkit/speaker.h"
#include "toolkit/timing.h"

namespace {

// clang-format off
const ParamCheck kMenuChecks[] = {
    {2, kColumn, kJoined | kAsFirst, "X number ", nullptr},
    {3, kRow, kJoined | kAsSecond, "Y number ", nullptr},
    {4, kChoiceCount, kTwoRows | kAsThird, "totalchoices number ", nullptr},
};
// clang-format on

constexpr uint8_t kChoices = 22;
constexpr uint8_t kChoiceWidth = 80;

// The pick list's entries: a length byte and 80 characters each. MENU sets
// every length before the list reads one, so the 1.8 KB need not be
// cleared by every run of the program.
uint8_t Choices[kChoices][kChoiceWidth + 1] NOT_CLEARED_AT_START;

bool Contains(const Text& t, char c) {
  for (uint8_t i = 0; i < t.len; ++i) {
    if (t.ch[i] == c) return true;
  }
  return false;
}

}  // namespace

void ErrorTone() {
  SpeakerOn(834);
  DelayMs(100);
  SpeakerOn(800);
  DelayMs(100);
  SpeakerOff();
}

// Each set asks for a key of its own: a key that satisfied one set is not
// held against the next, which would sound the tone for a right answer.
void StoreKeyThroughSets(const char* name, uint8_t first, void (*beforeRead)(), bool capitals) {
  char key = 0;
  for (uint8_t i = first; i <= ParamCount(); ++i) {
    Text allowed = UpperText(Param(i));
    for (;;) {
      if (beforeRead != nullptr) beforeRead();
      key = ConsoleReadKey();
      if (Contains(allowed, UpperChar(key))) break;
      ErrorTone();
    }
  }
  Text value;
  value.len = 1;
  value.ch[0] = capitals ? UpperChar(key) : key;
  StoreAnswer(name, value);
}

void AskCommand() { StoreKeyThroughSets("ASK=", 2, nullptr, true); }

// The choice is the exit code; Esc gives 0. Choices without a word show
// as empty lines, and words past the 22nd are never shown.
void MenuCommand() {
  int32_t v[3];
  CheckParams(kMenuChecks, v);
  for (uint8_t i = 0; i < kChoices; ++i) Choices[i][0] = 0;
  for (uint8_t p = 5; p <= ParamCount() && p - 5 < kChoices; ++p) {
    Text word = Param(p);
    TextAdd(word, ' ');
    uint8_t* entry = Choices[p - 5];
    entry[0] = word.len > kChoiceWidth ? kChoiceWidth : word.len;
    __builtin_memcpy(entry + 1, word.ch, entry[0]);
  }
  // The rest of the settings stay as the start-up left them: MENU's look.
  PickSetup.left = uint8_t(v[0]);
  PickSetup.top = uint8_t(v[1]);
  PickList(&Choices[0][0], kChoiceWidth, uint8_t(v[2]));
  EndProgram(PickLastKey == 27 ? 0 : PickChoice);
}
