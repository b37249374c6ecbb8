#include "common/number.h"

#include "common/cmdline.h"
#include "common/message.h"
#include "platform/platform.h"
#include "toolkit/console.h"

namespace {

// The digit's value, or 16 for a character that is none.
uint8_t HexDigit(char c) {
  if (c >= '0' && c <= '9') return uint8_t(c - '0');
  c = char(c | 0x20);  // lower case; no other character lands on a to f
  if (c >= 'a' && c <= 'f') return uint8_t(c - 'a' + 10);
  return 16;
}

}  // namespace

bool TextToNumber(const Text& t, int32_t& value) {
  value = 0;
  const char* p = t.ch;
  const char* end = p + t.len;
  while (p != end && *p == ' ') ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  uint32_t result = 0;
  if (p != end && *p == '$') {
    if (++p == end) return false;
    for (; p != end; ++p) {
      uint8_t d = HexDigit(*p);
      if (d > 15 || (result >> 28) != 0) return false;
      result = (result << 4) | uint32_t(d);
    }
  } else {
    if (p == end) return false;
    for (; p != end; ++p) {
      char c = *p;
      if (c < '0' || c > '9') return false;
      uint32_t d = uint32_t(c - '0');
      // Past 7FFFFFFFh, the largest value: 214748364 tens and 7.
      if (result > 214748364u || (result == 214748364u && d > 7)) return false;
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

namespace {

// Ranges of the numeric kinds, tested on the value after its reduction:
// kAnyByte, kColumn, kRow, kAnyWord16, kChoiceCount, kCount2500.
const uint8_t kLows[] = {0, 1, 1, 0, 1, 0};
const uint16_t kHighs[] = {255, 80, 25, 0xFFFF, 22, 2500};

// The index of `word` in a list of zero-ended words, or -1. With `first`
// only the first character counts, against a list of single letters.
int32_t IndexInList(const Text& word, const char* list, bool first) {
  Text upper = UpperText(word);
  for (int32_t index = 0; *list != 0; ++index) {
    if (first) {
      if (upper.len != 0 && upper.ch[0] == *list) return index;
      ++list;
      continue;
    }
    if (TextIs(upper, list)) return index;
    while (*list != 0) ++list;
    ++list;
  }
  return -1;
}

bool Accepted(const ParamCheck& row, int32_t& value) {
  Text word = Param(row.param);
  uint8_t kind = row.kind;
  if (kind >= kOneOfWords) {
    value = IndexInList(word, row.extra, kind == kOneOfLetters);
    return value >= 0;
  }
  if (!TextToNumber(word, value)) return false;
  // Every numeric kind but the count is tested on its low bits.
  if (kind != kCount2500) value = kind == kAnyWord16 ? int32_t(uint16_t(value)) : int32_t(Reduce8(value));
  return value >= int32_t(kLows[kind]) && value <= int32_t(kHighs[kind]);
}

// The ordinals of the shared message shapes, each with the blank after it,
// in the order of their codes (the low four bits of a shape code; 0 is no
// ordinal).
const char kOrdinals[] = "first \0second \0third \0thirth \0fourth \0fifth \0sixth \0seventh \0eigth ";
constexpr uint8_t kNumberShape = 0x00;
constexpr uint8_t kWordsShape = 0x10;

// Writes the ordinal and its blank; nothing for code 0.
void WriteOrdinal(uint8_t code) {
  if (code == 0) return;
  const char* ordinal = kOrdinals;
  while (--code != 0)
    while (*ordinal++ != 0) {
    }
  ConsoleWriteZ(ordinal);
}

// Writes all of the message's first text but its last piece and returns
// that piece: a shaped text gets its command word, ordinal and fixed
// words; any other is the piece. The console writes the pieces one after
// another as it would the joined text, and the two-row form looks at the
// last piece only for its line end.
const char* WriteAllButLast(uint8_t code, const char* text) {
  if (code == 0) return text;
  ConsoleWrite(CommandWord());
  ConsoleWriteZ(" needs ");
  if ((code & 0xF0) == kNumberShape) {
    ConsoleWriteZ("a number as ");
    WriteOrdinal(code);
    ConsoleWriteZ("parameter or the ");
    return text;
  }
  ConsoleWriteZ(text);
  ConsoleWriteZ(" as ");
  WriteOrdinal(code & 0x0F);
  return "parameter.";
}

}  // namespace

int32_t CheckParam(const ParamCheck& row) {
  int32_t value;
  if (Accepted(row, value)) return value;
  const char* text = WriteAllButLast(uint8_t(row.form >> 2), row.text);
  uint8_t form = row.form & 3;
  const char* second = form == kOneLine ? nullptr : (row.extra != nullptr ? row.extra : "is incorrect.");
  if (form == kOneLine)
    MessageLine(text);
  else if (form == kJoined)
    MessageJoined(text, second);
  else
    MessageTwoRows(text, second);
  EndProgram(0);
}

void CheckParams(const ParamCheck* rows, uint8_t count, int32_t* values) {
  for (uint8_t i = 0; i < count; ++i) values[i] = CheckParam(rows[i]);
}
