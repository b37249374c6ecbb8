// ASK and MENU: a key out of given sets, and a pick list whose choice is
// the exit code.
#include "base/text.h"
#include "common/cmdline.h"
#include "common/masterenv.h"
#include "screen/prompt_keys.h"
#include "toolkit/console.h"
#include "toolkit/speaker.h"
#include "toolkit/timing.h"

void ErrorTone() {
  SpeakerOn(834);
  DelayMs(100);
  SpeakerOn(800);
  DelayMs(100);
  SpeakerOff();
}

namespace {

bool Contains(const Text& t, char c) {
  for (uint8_t i = 0; i < t.len; ++i) {
    if (t.ch[i] == c) return true;
  }
  return false;
}

}  // namespace

// Each set asks for a key of its own: a key that satisfied one set is not
// held against the next, which would sound the tone for a right answer.
char KeyThroughSets(uint8_t first, void (*beforeRead)()) {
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
  return key;
}

void AskCommand() {
  Text value;
  TextClear(value);
  TextAdd(value, UpperChar(KeyThroughSets(2, nullptr)));
  StoreAnswer("ASK=", value);
}
