#include "base/text.h"

void TextClear(Text& t) { t.len = 0; }

void TextAdd(Text& t, char c) {
  if (t.len < kTextMax) t.ch[t.len++] = c;
}

// A character at a time in the loop itself: no call per character.
void TextAddZ(Text& t, const char* z) {
  uint8_t n = t.len;
  while (*z != 0 && n < kTextMax) t.ch[n++] = *z++;
  t.len = n;
}

// Out of line: a dozen callers each putting the loop in cost more than the
// calls.
__attribute__((noinline)) void TextSetZ(Text& t, const char* z) {
  t.len = 0;
  TextAddZ(t, z);
}

// One block move: on a slow machine a call per character is most of what
// building a text costs. Kept out of line, as a move put in at every
// caller would cost more bytes than the calls.
__attribute__((noinline)) void TextAddText(Text& t, const Text& more) {
  uint8_t n = uint8_t(kTextMax - t.len);
  if (more.len < n) n = more.len;
  __builtin_memcpy(t.ch + t.len, more.ch, n);
  t.len = uint8_t(t.len + n);
}

// The digits are made from the last one back, behind them the zero that
// ends them for TextAddZ.
void TextAddDecimal(Text& t, int32_t value) {
  uint32_t magnitude = uint32_t(value);
  if (value < 0) {
    TextAdd(t, '-');
    magnitude = 0u - magnitude;
  }
  char digits[11];
  char* p = digits + 10;
  *p = 0;
  do {
    *--p = char('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  TextAddZ(t, p);
}

bool TextIs(const Text& t, const char* z) {
  const char* p = t.ch;
  const char* end = p + t.len;
  for (; *z != 0; ++z, ++p) {
    if (p == end || *p != *z) return false;
  }
  return p == end;
}

bool TextSame(const Text& a, const Text& b) {
  if (a.len != b.len) return false;
  for (uint8_t i = 0; i < a.len; ++i) {
    if (a.ch[i] != b.ch[i]) return false;
  }
  return true;
}

// One block move, out of line like TextAddText.
__attribute__((noinline)) Text TextPart(const Text& t, uint8_t from, uint8_t count) {
  Text out;
  unsigned first = from < 1 ? 1 : from;
  unsigned end = unsigned(from) + count;  // one past the last
  if (end > t.len + 1u) end = t.len + 1u;
  out.len = end > first ? uint8_t(end - first) : 0;
  __builtin_memcpy(out.ch, t.ch + first - 1, out.len);
  return out;
}

Text PadRight(const Text& t, uint8_t width, char fill) {
  Text out;
  out.len = width;
  for (uint8_t i = 0; i < width; ++i) out.ch[i] = i < t.len ? t.ch[i] : fill;
  return out;
}

// Only the letters are stored back: most characters of names and command
// words are capitals already.
void UpperChars(char* p, uint16_t n) {
  for (char* end = p + n; p != end; ++p) {
    if (uint8_t(*p - 'a') < 26) *p = char(*p - 32);
  }
}

void LowerChars(char* p, uint16_t n) {
  for (char* end = p + n; p != end; ++p) {
    if (uint8_t(*p - 'A') < 26) *p = char(*p + 32);
  }
}

// Two states, each its own loop: before a word's first letter (a letter
// either way round, made a capital; nothing else is changed), then the rest
// of the word up to a blank, in small letters.
void ProperChars(char* p, uint16_t n) {
  char* end = p + n;
  while (p != end) {
    char c = *p++;
    // An ASCII letter of either case, and nothing else, falls on a to z
    // once its 20h bit is set.
    if (uint8_t((c | 0x20) - 'a') >= 26) continue;
    p[-1] = char(c & ~0x20);
    for (; p != end && (c = *p) != ' '; ++p) {
      if (uint8_t(c - 'A') < 26) *p = char(c + 32);
    }
  }
}

namespace {

// The text moved in one block and converted where it lies.
Text Converted(const Text& t, void (*convert)(char*, uint16_t)) {
  Text out;
  out.len = t.len;
  __builtin_memcpy(out.ch, t.ch, t.len);
  convert(out.ch, out.len);
  return out;
}

}  // namespace

// Out of line: its callers are many, and the move put in at each would
// cost more bytes than the calls.
__attribute__((noinline)) Text UpperText(const Text& t) { return Converted(t, UpperChars); }
Text LowerText(const Text& t) { return Converted(t, LowerChars); }
Text ProperText(const Text& t) { return Converted(t, ProperChars); }
