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

void TextAddDecimal(Text& t, int32_t value) {
  uint32_t magnitude = uint32_t(value);
  if (value < 0) {
    TextAdd(t, '-');
    magnitude = 0u - magnitude;
  }
  char digits[10];
  uint8_t n = 0;
  do {
    digits[n++] = char('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (n > 0) TextAdd(t, digits[--n]);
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

// Out of line: its callers are many, and the loop put in at each would
// cost more bytes than the calls.
__attribute__((noinline)) Text UpperText(const Text& t) {
  Text out;
  out.len = t.len;
  const char* from = t.ch;
  for (char *to = out.ch, *end = out.ch + t.len; to != end; ++to) {
    char c = *from++;
    *to = uint8_t(c - 'a') < 26 ? char(c - 32) : c;
  }
  return out;
}

Text LowerText(const Text& t) {
  Text out;
  out.len = t.len;
  for (uint8_t i = 0; i < t.len; ++i) out.ch[i] = LowerChar(t.ch[i]);
  return out;
}

Text ProperText(const Text& t) {
  Text out = LowerText(t);
  bool wordStart = true;
  for (uint8_t i = 0; i < out.len; ++i) {
    char c = out.ch[i];
    if (wordStart) {
      if (c >= 'a' && c <= 'z') {
        out.ch[i] = UpperChar(c);
        wordStart = false;
      }
    } else if (c == ' ') {
      wordStart = true;
    }
  }
  return out;
}
