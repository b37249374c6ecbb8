// UPPER, LOWER and PROPER: the words joined by single blanks, converted,
// for the batch file.
#include "base/text.h"
#include "common/cmdline.h"
#include "common/masterenv.h"

void UpperCommand() { StoreAnswer("UPPER=", UpperText(JoinWords(2))); }
