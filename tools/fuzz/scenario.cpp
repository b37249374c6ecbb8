#include "tools/fuzz/scenario.h"

#include <stdlib.h>

#include "tools/harness/programs.h"

namespace fuzz {

namespace {

enum class Field : uint8_t { kNone, kU8, kX8, kS8, kLetter, kU16, kX16, kU32, kDelay };

struct Shape {
  const char* word;
  Field fields[3];
  uint8_t textLength;  // bytes of the text's length; 0: no text
};

// In tag order; see the Tag enum for what each record means.
const Shape kShapes[kTagCount] = {
    {"mode", {Field::kX8}, 0},
    {"cursor", {Field::kU8, Field::kU8}, 0},
    {"shape", {Field::kU8, Field::kU8}, 0},
    {"fill", {Field::kX8, Field::kX8}, 0},
    {"kbdflags", {Field::kX8}, 0},
    {"oldkeyboard", {}, 0},
    {"nomouse", {}, 0},
    {"date", {Field::kU16, Field::kU8, Field::kU8}, 0},
    {"time", {Field::kU8, Field::kU8, Field::kU8}, 0},
    {"master", {}, 2},
    {"masterbytes", {Field::kU16}, 0},
    {"masterblock", {}, 2},
    {"version", {Field::kU8, Field::kU8}, 0},
    {"envfieldzero", {}, 0},
    {"envfielddecoy", {}, 0},
    {"ownermismatch", {}, 0},
    {"noselfparent", {}, 0},
    {"secondshell", {}, 0},
    {"secondvar", {}, 2},
    {"programvar", {}, 2},
    {"programenv", {}, 0},
    {"drive", {Field::kLetter, Field::kU8}, 0},
    {"nodrive", {Field::kLetter}, 0},
    {"ready", {Field::kLetter, Field::kU8}, 0},
    {"curdrive", {Field::kLetter}, 0},
    {"file", {Field::kU32, Field::kX8}, 1},
    {"dir", {Field::kX8}, 1},
    {"cwd", {Field::kLetter}, 1},
    {"key", {Field::kX16, Field::kDelay}, 0},
    {"type", {Field::kDelay}, 1},
    {"break", {Field::kDelay}, 0},
    {"mouseto", {Field::kU8, Field::kU8, Field::kDelay}, 0},
    {"mouseby", {Field::kS8, Field::kS8, Field::kDelay}, 0},
    {"button", {Field::kU8, Field::kU8, Field::kDelay}, 0},
    {"printerstatus", {Field::kX8}, 0},
    {"lpt1", {Field::kX16}, 0},
    {"dosbreak", {}, 0},
    {"egafontrows", {}, 0},
};

constexpr char kNoProgram[] = "no program ";

const char* const kAdapters[] = {"vga", "ega", "cga", "mono"};
const char* const kRows[] = {"25", "43", "50"};

int Width(Field f) {
  switch (f) {
    case Field::kNone:
      return 0;
    case Field::kU8:
    case Field::kX8:
    case Field::kS8:
    case Field::kLetter:
      return 1;
    case Field::kU16:
    case Field::kX16:
    case Field::kDelay:
      return 2;
    case Field::kU32:
      return 4;
  }
  return 0;
}

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool AtEnd() const { return at >= size; }
  uint32_t Get(int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i, ++at) v |= uint32_t(at < size ? data[at] : 0) << (8 * i);
    return v;
  }
  std::string Text(size_t length) {
    std::string s;
    while (s.size() < length && at < size) s += char(data[at++]);
    return s;
  }
};

void Put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// ---- the readable form

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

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

std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] == 'x' && IsHex(s[i + 2]) && IsHex(s[i + 3])) {
      out += char(strtoul(s.substr(i + 2, 2).c_str(), nullptr, 16));
      i += 3;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Takes the next blank-separated token off `rest`.
std::string Token(std::string& rest) {
  size_t end = rest.find(' ');
  std::string t = rest.substr(0, end);
  rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
  return t;
}

bool Number(const std::string& t, long lo, long hi, uint32_t& v) {
  if (t.empty()) return false;
  char* end = nullptr;
  long n = strtol(t.c_str(), &end, 0);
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
      return std::to_string(int(int8_t(v)));
    case Field::kLetter:
      return std::string(1, char('A' + v % 26));
    case Field::kDelay:
      return "@" + std::to_string(v);
    default:
      return std::to_string(v);
  }
}

std::string ParseField(Field f, std::string& rest, uint32_t& v) {
  if (f == Field::kDelay) {
    v = 0;
    if (rest.empty() || rest[0] != '@') return "";
    std::string t = Token(rest);
    return Number(t.substr(1), 0, 0xFFFF, v) ? "" : "a delay is @ and 0 to 65535 ms, not " + t;
  }
  std::string t = Token(rest);
  switch (f) {
    case Field::kLetter:
      if (t.size() >= 1 && t.size() <= 2 && isalpha(uint8_t(t[0])) && (t.size() == 1 || t[1] == ':')) {
        v = uint32_t(toupper(uint8_t(t[0])) - 'A');
        return "";
      }
      return "a drive letter, not " + t;
    case Field::kS8:
      if (Number(t, -128, 127, v)) {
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

std::string ParseLine(const std::string& line, Scenario& s) {
  std::string rest = line;
  std::string word = Token(rest);
  if (word == "run") {
    std::string name = Token(rest);
    const harness::Program* p = harness::FindProgram(name);
    if (p == nullptr) return kNoProgram + name;
    std::vector<harness::Program> all = harness::Programs();
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i].entry == p->entry) s.program = uint8_t(i);
    }
    std::string words = Unescape(rest);
    std::string text = words.empty() ? "" : " " + words;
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
    const char* const* names = word == "adapter" ? kAdapters : kRows;
    int n = word == "adapter" ? 4 : 3;
    for (int i = 0; i < n; ++i) {
      if (rest == names[i]) {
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
    for (int i = 0; i < 3 && shape.fields[i] != Field::kNone; ++i) {
      std::string why = ParseField(shape.fields[i], rest, r.v[i]);
      if (!why.empty()) return word + ": " + why;
    }
    if (shape.textLength != 0) {
      r.text = Unescape(rest);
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

bool Record::operator==(const Record& o) const {
  return tag == o.tag && v[0] == o.v[0] && v[1] == o.v[1] && v[2] == o.v[2] && text == o.text;
}

bool Scenario::operator==(const Scenario& o) const {
  return program == o.program && adapter == o.adapter && rows == o.rows && count == o.count && tail == o.tail &&
         records == o.records;
}

Scenario Decode(const uint8_t* data, size_t size) {
  Reader in{data, size};
  Scenario s;
  s.program = uint8_t(in.Get(1) % harness::Programs().size());
  s.adapter = uint8_t(in.Get(1) % 4);
  s.rows = uint8_t(in.Get(1) % 3);
  s.count = uint8_t(in.Get(1));
  s.tail = in.Text(in.Get(1) % 128);
  while (!in.AtEnd()) {
    Record r{Tag(in.Get(1) % kTagCount), {0, 0, 0}, ""};
    const Shape& shape = kShapes[r.tag];
    for (int i = 0; i < 3; ++i) {
      r.v[i] = in.Get(Width(shape.fields[i]));
      if (shape.fields[i] == Field::kLetter) r.v[i] %= 26;
    }
    if (shape.textLength != 0) r.text = in.Text(in.Get(shape.textLength));
    s.records.push_back(r);
  }
  return s;
}

std::vector<uint8_t> Encode(const Scenario& s) {
  std::vector<uint8_t> out;
  Put(out, s.program, 1);
  Put(out, s.adapter, 1);
  Put(out, s.rows, 1);
  Put(out, s.count, 1);
  Put(out, uint32_t(s.tail.size()), 1);
  out.insert(out.end(), s.tail.begin(), s.tail.end());
  for (const Record& r : s.records) {
    const Shape& shape = kShapes[r.tag];
    Put(out, r.tag, 1);
    for (int i = 0; i < 3; ++i) Put(out, r.v[i], Width(shape.fields[i]));
    if (shape.textLength != 0) {
      Put(out, uint32_t(r.text.size()), shape.textLength);
      out.insert(out.end(), r.text.begin(), r.text.end());
    }
  }
  return out;
}

std::string ProgramName(uint8_t index) {
  std::vector<harness::Program> all = harness::Programs();
  return all[index % all.size()].name;
}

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
  std::string out = "run " + ProgramName(s.program);
  bool plain = !s.tail.empty() && s.tail.back() == '\r' && s.count + 1u == s.tail.size() &&
               (s.count == 0 || (s.tail[0] == ' ' && s.count > 1));
  if (plain) {
    if (s.count != 0) out += " " + Escape(s.tail.substr(1, s.count - 1));
    out += "\n";
  } else {
    out += "\ncount " + std::to_string(s.count) + "\ntail " + Escape(s.tail) + "\n";
  }
  if (s.adapter != 0) out += std::string("adapter ") + kAdapters[s.adapter] + "\n";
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
    block += line + "\n";
  }
  return finish();
}

}  // namespace fuzz
