// The command line: the DOS command tail split into words.
#pragma once

#include <stdint.h>

#include "base/text.h"

// Reads the tail from the program's own prefix and splits it. A word is a
// run of characters above 20h; quotes mean nothing.
void CommandLineStart();

// Splits a tail given directly (the count byte's worth of characters).
void SplitTail(const char* tail, uint8_t length);

uint8_t ParamCount();
// Parameter n counted from 1 (1 is the command word); the empty text past
// the last word.
Text Param(uint8_t n);
// Parameters n to the last joined by single blanks, cut to 255 characters.
Text JoinWords(uint8_t n);
// Parameter 1 in capitals: the command word.
Text CommandWord();
// Parameter 1 as the tail has it, followed by kWordEnd, a code that no
// word holds; for a tail of at least one word.
constexpr char kWordEnd = 1;
const char* CommandWordChars();
