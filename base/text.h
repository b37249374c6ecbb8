// Texts: length-prefixed strings of at most 255 characters, code page 437.
#pragma once

#include <stdint.h>

constexpr uint8_t kTextMax = 255;

struct Text {
  uint8_t len;
  char ch[kTextMax];
};
static_assert(sizeof(Text) == 256, "a text is a length byte and 255 characters");

void TextClear(Text& t);
void TextSetZ(Text& t, const char* z);
// Appends as much as fits; what would pass 255 characters is dropped.
void TextAdd(Text& t, char c);
void TextAddZ(Text& t, const char* z);
void TextAddText(Text& t, const Text& more);
void TextAddDecimal(Text& t, int32_t value);
bool TextIs(const Text& t, const char* z);
bool TextSame(const Text& a, const Text& b);
// Characters from..from+count-1 (1-based, clipped to the text).
Text TextPart(const Text& t, uint8_t from, uint8_t count);

// ASCII a to z to capitals; every other character stays as it is.
Text UpperText(const Text& t);
inline char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }
