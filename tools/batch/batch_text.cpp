/*
 * Cuts a batch file's bytes into lines and picks out label names in the form in which they are
 * compared. Both label functions share one key rule, so a name cut to eight characters matches a
 * longer one with the same start.
 */
#include "tools/batch/batch_text.h"

#include "tools/batch/line_reader.h"
#include "tools/harness/upper.h"

namespace batch {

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
  // A last line without an ending still counts, while a final CR LF adds no empty line.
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
  return harness::Upper(key);
}

bool IsLabel(const std::string& line, std::string& key) {
  size_t at = 0;
  while (at < line.size() && IsBlank(line[at])) ++at;
  if (at >= line.size() || line[at] != ':') return false;
  key = LabelKey(line.substr(at + 1));
  return true;
}

}  // namespace batch
