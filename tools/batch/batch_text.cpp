#include "tools/batch/batch_text.h"

namespace batch {

std::string Upper(const std::string& s) {
  std::string out = s;
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  return out;
}

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '='; }

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;  // a line has begun
  auto end = [&] {
    lines.push_back(line);
    line.clear();
    open = false;
  };
  for (size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == '\x1A') break;
    if (c == '\r') {
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      end();
    } else if (c == '\n') {
      end();
    } else {
      open = true;
      if (line.size() < kMaxLineChars) line += c;
    }
  }
  if (open) end();
  return lines;
}

std::string LabelKey(const std::string& word) {
  std::string key;
  for (char c : word) {
    if (IsSeparator(c) || c == '\0') break;
    if (key.size() == 8) break;
    key += c;
  }
  return Upper(key);
}

bool IsLabel(const std::string& line, std::string& key) {
  size_t at = 0;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  if (at >= line.size() || line[at] != ':') return false;
  key = LabelKey(line.substr(at + 1));
  return true;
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
      out += variable(Upper(line.substr(i + 1, close - i - 1)));
      i = close;
    }
  }
  return out;
}

}  // namespace batch
