// The three message forms, written through the console in its colour.
#pragma once

#include <stdint.h>

#include "base/text.h"

// A program may keep phrases that many of its texts share once, a byte
// from 80h on standing for each in the texts (TLVSCR's listing lines, in
// screen/screen_program.cpp, which defines these two for it).
//
// The text with its phrases written out: only a program with phrases has
// it, and the host's tools and tests, which read the tables themselves.
Text SpelledOut(const char* text);
// Writes a message text through the console with its phrases written out.
// The definition in message.cpp writes the text as it stands, for the
// programs without phrases; the linker takes a program's own instead.
void WritePhrased(const char* text);

// One line: the text (through WritePhrased) and a line end.
void MessageLine(const char* text);
// Two texts on one line with nothing between them.
void MessageJoined(const char* first, const char* second);
// Two texts on two rows: the first is followed by line feed and carriage
// return (unless it already ends with them), then the second and a line end.
void MessageTwoRows(const char* first, const char* second);
