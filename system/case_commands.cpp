// UPPER, LOWER and PROPER: the words joined by single blanks, converted
// where they were joined, for the batch file.
#include "base/text.h"
#include "common/cmdline.h"
#include "common/masterenv.h"

namespace {

void StoreConverted(const char* prefix, void (*convert)(char*, uint16_t)) {
  Text words = JoinWords(2);
  convert(words.ch, words.len);
  StoreAnswer(prefix, words);
}

}  // namespace

void UpperCommand() { StoreConverted("UPPER=", UpperChars); }
void LowerCommand() { StoreConverted("LOWER=", LowerChars); }
// Capitals start the words, which only blanks separate: "o'neil" is O'neil.
void ProperCommand() { StoreConverted("PROPER=", ProperChars); }
