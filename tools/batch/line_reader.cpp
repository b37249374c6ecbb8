#include "tools/batch/line_reader.h"

#include <cstring>

#include "tools/harness/upper.h"

namespace batch {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsSeparator(char c) { return IsBlank(c) || c == ',' || c == ';' || c == '='; }

std::string SkipBlanks(const std::string& s, size_t from) {
  while (from < s.size() && IsBlank(s[from])) ++from;
  return s.substr(from);
}

std::string SkipSeparators(const std::string& s) {
  size_t at = 0;
  while (at < s.size() && IsSeparator(s[at])) ++at;
  return s.substr(at);
}

std::string TrimRight(std::string s) {
  while (!s.empty() && IsBlank(s.back())) s.pop_back();
  return s;
}

std::string Expand(const std::string& line, const std::function<std::string(int)>& parameter,
                   const std::function<std::string(const std::string&)>& variable) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '%') {
      out += line[i];
      continue;
    }
    if (i + 1 >= line.size()) break;  // a lone % at the end
    char next = line[i + 1];
    if (next == '%') {
      out += '%';
      ++i;
    } else if (next >= '0' && next <= '9') {
      out += parameter(next - '0');
      ++i;
    } else {
      size_t close = line.find('%', i + 1);
      if (close == std::string::npos) continue;  // the % is dropped, the text kept
      out += variable(harness::Upper(line.substr(i + 1, close - i - 1)));
      i = close;
    }
  }
  return out;
}

Line ReadLine(const std::string& expanded) {
  size_t at = 0;
  while (at < expanded.size() && IsBlank(expanded[at])) ++at;
  Line line;
  while (at < expanded.size() && expanded[at] == '@') {
    line.quiet = true;
    ++at;
  }
  line.text = expanded.substr(at);
  return line;
}

CommandWords SplitCommand(const std::string& text) {
  std::string s = SkipSeparators(text);
  size_t end = 0;
  while (end < s.size() && !IsSeparator(s[end]) && s[end] != '/') ++end;
  return CommandWords{s.substr(0, end), s.substr(end)};
}

std::string TakeWord(std::string& s, const char* ends) {
  s = SkipBlanks(s);
  size_t end = 0;
  while (end < s.size() && !IsBlank(s[end]) && (s[end] == '\0' || std::strchr(ends, s[end]) == nullptr)) ++end;
  std::string word = s.substr(0, end);
  s = s.substr(end);
  return word;
}

std::vector<std::string> Words(const std::string& tail) {
  std::vector<std::string> words;
  std::string w;
  for (char c : tail) {
    if (IsSeparator(c)) {
      if (!w.empty()) words.push_back(w);
      w.clear();
    } else {
      w += c;
    }
  }
  if (!w.empty()) words.push_back(w);
  return words;
}

}  // namespace batch
