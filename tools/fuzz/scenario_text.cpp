// The readable form of fuzz inputs (see ParseScenario in scenario.h).
#include <stdlib.h>

#include "base/text.h"
#include "tools/fuzz/scenario.h"
#include "tools/fuzz/scenario_shapes.h"
#include "tools/harness/option_words.h"
#include "tools/harness/programs.h"

namespace fuzz {

namespace {

// ParseLine starts its message with this and ParseSeedFile looks for it to tell a block to skip
// from a wrong one, so both must use the same words.
constexpr char kNoProgram[] = "no program ";

// Indexed by Scenario::rows.
const char* const kRows[] = {"25", "43", "50"};

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Writes bytes outside printable ASCII as \xNN, and also a blank at either end, which would be
// hard to see in a seed file. A backslash is escaped only where Unescape would take it for the
// start of an escape: the four characters \x41 become \x5Cx41, while \DOS stays as it is.
std::string Escape(const std::string& s) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    uint8_t c = uint8_t(s[i]);
    bool lookalike = c == '\\' && i + 3 < s.size() && s[i + 1] == 'x' && IsHex(s[i + 2]) && IsHex(s[i + 3]);
    bool edgeBlank = c == ' ' && (i == 0 || i + 1 == s.size());
    if (c < 0x20 || c > 0x7E || lookalike || edgeBlank) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += char(c);
    }
  }
  return out;
}

// The inverse of Escape. What an escape yields is not looked at again, so \x5Cx41 gives the four
// characters \x41 and not the letter A.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x' && IsHex(s[i + 2]) && IsHex(s[i + 3])) {
      out += char(strtoul(s.substr(i + 2, 2).c_str(), nullptr, 16));
      // With the loop's own step this passes all four characters of the escape.
      i += 3;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Takes the next blank-separated token off `rest`.
std::string Token(std::string& rest) {
  // Only one blank is taken off, so further blanks stay at the front of `rest` as part of a text;
  // before a number they give an empty token, which Number refuses.
  size_t end = rest.find(' ');
  std::string t = rest.substr(0, end);
  rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
  return t;
}

// Both bounds are included, and v is set only on success.
bool Number(const std::string& t, long lo, long hi, uint32_t& v) {
  // strtol would read an empty string as 0 and stop at its end, which the test below would accept.
  if (t.empty()) return false;
  char* end = nullptr;
  // Decimal, or hexadecimal after 0x (a leading 0 is no octal here).
  bool hex = t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X');
  long n = strtol(t.c_str(), &end, hex ? 16 : 10);
  // Anything left behind the digits, as in 12a, makes the whole token wrong.
  if (*end != 0 || n < lo || n > hi) return false;
  v = uint32_t(n);
  return true;
}

std::string FieldText(Field f, uint32_t v) {
  char buf[16];
  switch (f) {
    case Field::kX8:
    case Field::kX16:
      snprintf(buf, sizeof buf, f == Field::kX8 ? "0x%02X" : "0x%04X", unsigned(v));
      return buf;
    case Field::kS8:
      // The record holds the low byte only: 0xFF is written as -1.
      return std::to_string(int(int8_t(v)));
    case Field::kLetter:
      return std::string(1, char('A' + v % 26));
    case Field::kDelay:
      return "@" + std::to_string(v);
    default:
      return std::to_string(v);
  }
}

// Takes one field off `rest` and gives "" or what was expected instead. Only a delay may be
// missing.
std::string ParseField(Field f, std::string& rest, uint32_t& v) {
  if (f == Field::kDelay) {
    v = 0;
    // Without an @ nothing is taken, so `type HELLO` has delay 0 and the text HELLO. A text that
    // itself starts with @ needs a delay before it, as in `type @0 @home`.
    if (rest.empty() || rest[0] != '@') return "";
    std::string t = Token(rest);
    return Number(t.substr(1), 0, 0xFFFF, v) ? "" : "a delay is @ and 0 to 65535 ms, not " + t;
  }
  std::string t = Token(rest);
  switch (f) {
    case Field::kLetter:
      if (t.size() >= 1 && t.size() <= 2 && isalpha(uint8_t(t[0])) && (t.size() == 1 || t[1] == ':')) {
        v = uint32_t(UpperChar(t[0]) - 'A');
        return "";
      }
      return "a drive letter, not " + t;
    case Field::kS8:
      if (Number(t, -128, 127, v)) {
        // Keeps the one byte that the byte form stores: -1 becomes 0xFF, as Decode would give it.
        v &= 0xFF;
        return "";
      }
      return "a number from -128 to 127, not " + t;
    case Field::kU16:
    case Field::kX16:
      return Number(t, 0, 0xFFFF, v) ? "" : "a number from 0 to 65535, not " + t;
    case Field::kU32:
      return Number(t, 0, 0xFFFFFFFFl, v) ? "" : "a number from 0 to 4294967295, not " + t;
    default:
      return Number(t, 0, 0xFF, v) ? "" : "a number from 0 to 255, not " + t;
  }
}

// Applies one directive to `s` and gives "" or what is wrong. Header directives overwrite, records
// are appended in the order of the lines. As `run` sets both count and tail, a `count` or `tail`
// line must come after it to have effect.
std::string ParseLine(const std::string& line, Scenario& s) {
  std::string rest = line;
  std::string word = Token(rest);
  if (word == "run") {
    std::string name = Token(rest);
    const harness::Program* p = harness::FindProgram(name);
    if (p == nullptr) return kNoProgram + name;
    std::vector<harness::Program> all = harness::Programs();
    for (size_t i = 0; i < all.size(); ++i) {
      // FindProgram gives an entry and no index, so the index is found by comparing entry points;
      // if two programs shared one, the last would be taken.
      if (all[i].entry == p->entry) s.program = uint8_t(i);
    }
    std::string words = Unescape(rest);
    std::string text = words.empty() ? "" : " " + words;
    // The CR must fit into the 127 bytes too, but is not counted: the words /P give the tail " /P"
    // and CR, 4 bytes, with a count of 3.
    if (text.size() + 1 > 127) return "a tail of more than 126 characters";
    s.count = uint8_t(text.size());
    s.tail = text + "\r";
    return "";
  }
  if (word == "count") {
    uint32_t v;
    if (!Number(rest, 0, 255, v)) return "a count byte is 0 to 255";
    s.count = uint8_t(v);
    return "";
  }
  if (word == "tail") {
    s.tail = Unescape(rest);
    return s.tail.size() > 127 ? "a tail of more than 127 bytes" : "";
  }
  if (word == "adapter" || word == "rows") {
    auto name = [&](int i) { return word == "adapter" ? harness::kAdapterNames[i].name : kRows[i]; };
    int n = word == "adapter" ? 4 : 3;
    for (int i = 0; i < n; ++i) {
      if (rest == name(i)) {
        (word == "adapter" ? s.adapter : s.rows) = uint8_t(i);
        return "";
      }
    }
    return "no " + word + " " + rest;
  }
  for (int tag = 0; tag < kTagCount; ++tag) {
    const Shape& shape = kShapes[tag];
    if (word != shape.word) continue;
    Record r{Tag(tag), {0, 0, 0}, ""};
    // Stops at the first absent field, so a shape must list its fields without a gap.
    for (int i = 0; i < 3 && shape.fields[i] != Field::kNone; ++i) {
      std::string why = ParseField(shape.fields[i], rest, r.v[i]);
      if (!why.empty()) return word + ": " + why;
    }
    if (shape.textLength != 0) {
      r.text = Unescape(rest);
      // Measured after unescaping, so that the length fits the one or two bytes Encode writes for
      // it.
      if (r.text.size() > (shape.textLength == 1 ? 0xFFu : 0xFFFFu)) return word + ": the text is too long";
    } else if (!rest.empty()) {
      return word + ": nothing more expected, not " + rest;
    }
    s.records.push_back(r);
    return "";
  }
  return "no directive " + word;
}

}  // namespace

// Starts from the defaults of a program run without words: count 0 and a lone CR. After an error
// `out` holds what the lines before it gave.
std::string ParseScenario(const std::string& text, Scenario& out) {
  out = Scenario{};
  out.tail = "\r";
  size_t start = 0;
  for (int number = 1; start < text.size() || number == 1; ++number) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? text.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::string why = ParseLine(line, out);
    if (!why.empty()) return "line " + std::to_string(number) + ": " + why;
  }
  return "";
}

std::string DescribeScenario(const Scenario& s) {
  std::string out;
  Scenario plainHeader;
  plainHeader.tail = "\r";
  // A shell run can leave these lines out only while they equal the defaults ParseScenario starts
  // from; otherwise reading the text back would lose them.
  bool header = !IsShellRun(s) || s.program != plainHeader.program || s.count != plainHeader.count ||
                s.tail != plainHeader.tail;
  out = "run " + ProgramName(s.program);
  // The short form is used only where ParseLine would rebuild the same count and tail. A lone
  // blank and CR with count 1 is not such a case: `run` without words gives count 0.
  bool plain = !s.tail.empty() && s.tail.back() == '\r' && s.count + 1u == s.tail.size() &&
               (s.count == 0 || (s.tail[0] == ' ' && s.count > 1));
  if (plain) {
    // Leaves out the leading blank and the CR: a count of 3 takes the 2 characters /P.
    if (s.count != 0) out += " " + Escape(s.tail.substr(1, s.count - 1));
    out += "\n";
  } else {
    out += "\ncount " + std::to_string(s.count) + "\ntail " + Escape(s.tail) + "\n";
  }
  if (!header) out.clear();
  if (s.adapter != 0) out += std::string("adapter ") + harness::kAdapterNames[s.adapter].name + "\n";
  if (s.rows != 0) out += std::string("rows ") + kRows[s.rows] + "\n";
  for (const Record& r : s.records) {
    const Shape& shape = kShapes[r.tag];
    out += shape.word;
    for (int i = 0; i < 3 && shape.fields[i] != Field::kNone; ++i) out += " " + FieldText(shape.fields[i], r.v[i]);
    if (shape.textLength != 0) out += " " + Escape(r.text);
    out += "\n";
  }
  return out;
}

std::string ParseSeedFile(const std::string& text, std::vector<NamedScenario>& out, std::vector<std::string>& skipped) {
  std::string block, name;
  int blockLine = 0, number = 0;
  // Closes the block collected so far, if there is one. It runs at each new header and once more
  // at the end of the file, as the last block has no header behind it.
  auto finish = [&]() -> std::string {
    if (name.empty()) return "";
    NamedScenario n{name, {}};
    std::string why = ParseScenario(block, n.scenario);
    if (why.find(kNoProgram) != std::string::npos) {
      skipped.push_back(name);
      return "";
    }
    if (!why.empty()) return "[" + name + "] (from line " + std::to_string(blockLine) + ") " + why;
    out.push_back(n);
    return "";
  };
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? text.size() : end + 1;
    ++number;
    if (line.size() > 2 && line[0] == '[' && line.back() == ']') {
      std::string why = finish();
      if (!why.empty()) return why;
      name = line.substr(1, line.size() - 2);
      block.clear();
      blockLine = number;
      continue;
    }
    if (name.empty() && !line.empty() && line[0] != '#') {
      return "line " + std::to_string(number) + ": outside a [name] block";
    }
    // Blank and comment lines are kept as well, so that the numbers within the block stay right.
    block += line + "\n";
  }
  return finish();
}

}  // namespace fuzz
