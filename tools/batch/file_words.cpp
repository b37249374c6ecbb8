/*
 * Splits a command's tail into names and switches, takes paths apart, and formats numbers for
 * listings, keeping no state between calls. The template and wildcard functions share Fields,
 * which lays a name out in 11 fixed columns so that two names can be matched position by position.
 */
#include "tools/batch/file_words.h"

#include "tools/batch/line_reader.h"
#include "tools/harness/upper.h"

namespace batch {

using harness::Upper;

bool FileArgs::Has(const std::string& sw) const {
  for (const std::string& s : switches) {
    if (s == sw) return true;
  }
  return false;
}

const std::string* FileArgs::Find(char letter) const {
  for (const std::string& s : switches) {
    // A lone / is stored as an empty switch, hence the test before s[0]. The pointer returned
    // holds only while `switches` is unchanged.
    if (!s.empty() && s[0] == letter) return &s;
  }
  return nullptr;
}

FileArgs ParseFileArgs(const std::string& tail) {
  FileArgs out;
  std::string word;
  bool inSwitch = false;
  auto flush = [&]() {
    if (inSwitch) {
      out.switches.push_back(Upper(word));
    } else if (!word.empty()) {
      out.names.push_back(word);
    }
    word.clear();
    inSwitch = false;
  };
  for (char c : tail) {
    if (IsSeparator(c)) {
      flush();
    } else if (c == '/') {
      // Ends the word before it, and must come first because flush clears inSwitch: A.TXT/P/W
      // gives the name A.TXT and the switches P and W.
      flush();
      inSwitch = true;
    } else {
      word += c;
    }
  }
  // The last word has no separator after it to end it.
  flush();
  return out;
}

bool HasWildcard(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

std::string DirPart(const std::string& path) {
  size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? "" : path.substr(0, cut + 1);
}

std::string NamePart(const std::string& path) { return path.substr(DirPart(path).size()); }

namespace {

// The 11-character form of a name, `*` filled out with `?`.
std::string Fields(const std::string& name) {
  // The first dot splits; without one the whole name is the first field and the extension stays
  // blank.
  size_t dot = name.find('.');
  std::string parts[2] = {name.substr(0, dot), dot == std::string::npos ? "" : name.substr(dot + 1)};
  std::string out;
  const size_t widths[2] = {8, 3};
  for (int f = 0; f < 2; ++f) {
    std::string field(widths[f], ' ');
    for (size_t i = 0; i < parts[f].size() && i < widths[f]; ++i) {
      if (parts[f][i] == '*') {
        // A*.T becomes A, seven ?, T and two blanks; whatever follows the * in its field is
        // ignored.
        for (size_t j = i; j < widths[f]; ++j) field[j] = '?';
        break;
      }
      field[i] = parts[f][i];
    }
    out += field;
  }
  return out;
}

std::string Trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

bool AllWildcards(const std::string& path) {
  std::string name = NamePart(path);
  if (name.empty()) return false;
  std::string f = Fields(name);
  // A name without a dot matches any extension only as `*`.
  if (name.find('.') == std::string::npos && name != "*") return false;
  return f == std::string(11, '?');
}

std::string ApplyTemplate(const std::string& pattern, const std::string& name) {
  std::string p = Fields(pattern), n = Fields(name), out;
  // *.BAK on REPORT.TXT takes REPORT and two blanks from the name and BAK from the pattern;
  // trimming then gives REPORT.BAK.
  for (size_t i = 0; i < 11; ++i) out += p[i] == '?' ? n[i] : p[i];
  std::string base = Trim(out.substr(0, 8)), ext = Trim(out.substr(8));
  return ext.empty() ? base : base + "." + ext;
}

std::string Thousands(uint64_t n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where a multiple of three digits remains: 1234567 gets them before the 2 and
    // the 5.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string RightAlign(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

bool IsConsole(const std::string& name) {
  std::string base = Upper(NamePart(name));
  return base.substr(0, base.find('.')) == "CON";
}

}  // namespace batch
