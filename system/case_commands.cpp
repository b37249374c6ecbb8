// UPPER, LOWER and PROPER: the words joined by single blanks, converted,
// for the batch file.
#include "base/text.h"
#include "common/cmdline.h"
#include "common/masterenv.h"

void UpperCommand() { StoreAnswer("UPPER=", UpperText(JoinWords(2))); }
void LowerCommand() { StoreAnswer("LOWER=", LowerText(JoinWords(2))); }
// Capitals start the words, which only blanks separate: "o'neil" is O'neil.
void ProperCommand() { StoreAnswer("PROPER=", ProperText(JoinWords(2))); }
