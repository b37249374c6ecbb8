// The three message forms, written through the console in its colour.
#pragma once

#include <stdint.h>

// One line: the text and a line end.
void MessageLine(const char* text);
// Two texts on one line with nothing between them.
void MessageJoined(const char* first, const char* second);
// Two texts on two rows: the first is followed by line feed and carriage
// return (unless it already ends with them), then the second and a line end.
void MessageTwoRows(const char* first, const char* second);
