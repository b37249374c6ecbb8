#include "common/number.h"

#include "common/cmdline.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool TextToNumber(const Text& t, int32_t& value) {
  value = 0;
  uint8_t i = 0;
  while (i < t.len && t.ch[i] == ' ') ++i;
  bool negative = false;
  if (i < t.len && (t.ch[i] == '+' || t.ch[i] == '-')) {
    negative = t.ch[i] == '-';
    ++i;
  }
  uint32_t result = 0;
  if (i < t.len && t.ch[i] == '$') {
    ++i;
    if (i == t.len) return false;
    for (; i < t.len; ++i) {
      int d = HexDigit(t.ch[i]);
      if (d < 0 || (result >> 28) != 0) return false;
      result = (result << 4) | uint32_t(d);
    }
  } else {
    if (i == t.len) return false;
    for (; i < t.len; ++i) {
      char c = t.ch[i];
      if (c < '0' || c > '9') return false;
      uint32_t d = uint32_t(c - '0');
      if (result > (0x7FFFFFFFu - d) / 10) return false;
      result = result * 10 + d;
    }
  }
  if (negative) result = 0u - result;
  value = int32_t(result);
  return true;
}

bool ParamByte(uint8_t n, uint8_t& value) {
  int32_t number;
  bool ok = TextToNumber(Param(n), number);
  value = Reduce8(number);
  return ok;
}

bool ParamColumn(uint8_t n, uint8_t& value) { return ParamByte(n, value) && value >= 1 && value <= 80; }

bool ParamRow(uint8_t n, uint8_t& value) { return ParamByte(n, value) && value >= 1 && value <= 25; }
