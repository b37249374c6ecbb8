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

// Exactly `width` characters: the text's first ones, then `fill` up to the
// width.
Text PadRight(const Text& t, uint8_t width, char fill);

// ASCII a to z to capitals, or A to Z to small letters; every other
// character, code page 437's accented letters included, stays as it is.
Text UpperText(const Text& t);
Text LowerText(const Text& t);
inline char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }
inline char LowerChar(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }
// Small letters, each word's first letter a capital. Only a blank starts a
// word, and the first letter a to z after it is the one made a capital, so
// "1st" becomes "1St" and "mary-ann" "Mary-ann".
Text ProperText(const Text& t);
// The three conversions over `n` characters in place.
void UpperChars(char* p, uint16_t n);
void LowerChars(char* p, uint16_t n);
void ProperChars(char* p, uint16_t n);
