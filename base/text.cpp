#include "base/text.h"

void TextClear(Text& t) { t.len = 0; }

void TextAdd(Text& t, char c) {
  if (t.len < kTextMax) t.ch[t.len++] = c;
}

void TextAddZ(Text& t, const char* z) {
  while (*z) TextAdd(t, *z++);
}

void TextSetZ(Text& t, const char* z) {
  t.len = 0;
  TextAddZ(t, z);
}

void TextAddText(Text& t, const Text& more) {
  for (uint8_t i = 0; i < more.len; ++i) TextAdd(t, more.ch[i]);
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
  uint8_t i = 0;
  for (; z[i] != 0; ++i) {
    if (i >= t.len || t.ch[i] != z[i]) return false;
  }
  return i == t.len;
}

bool TextSame(const Text& a, const Text& b) {
  if (a.len != b.len) return false;
  for (uint8_t i = 0; i < a.len; ++i) {
    if (a.ch[i] != b.ch[i]) return false;
  }
  return true;
}

Text TextPart(const Text& t, uint8_t from, uint8_t count) {
  Text out;
  out.len = 0;
  for (unsigned i = from; i < unsigned(from) + count && i <= t.len; ++i) {
    if (i >= 1) TextAdd(out, t.ch[i - 1]);
  }
  return out;
}

Text PadRight(const Text& t, uint8_t width, char fill) {
  Text out;
  out.len = width;
  for (uint8_t i = 0; i < width; ++i) out.ch[i] = i < t.len ? t.ch[i] : fill;
  return out;
}

Text UpperText(const Text& t) {
  Text out;
  out.len = t.len;
  for (uint8_t i = 0; i < t.len; ++i) out.ch[i] = UpperChar(t.ch[i]);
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
