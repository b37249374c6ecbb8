// UPPER, LOWER and PROPER: the words joined by single blanks, converted,
// for the batch file.
#include "base/text.h"
#include "common/cmdline.h"
#include "common/masterenv.h"

namespace {

void StoreConverted(const char* prefix, Text (*convert)(const Text&)) { StoreAnswer(prefix, convert(JoinWords(2))); }

}  // namespace

void UpperCommand() { StoreConverted("UPPER=", UpperText); }
void LowerCommand() { StoreConverted("LOWER=", LowerText); }
// Capitals start the words, which only blanks separate: "o'neil" is O'neil.
void ProperCommand() { StoreConverted("PROPER=", ProperText); }
