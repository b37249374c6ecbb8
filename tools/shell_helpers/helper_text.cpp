/*
 * Splits command tails into words and switches, cuts DOS text into lines and makes code page 437
 * capitals. SplitArgs gives words and Pieces divides them further through SplitSwitches. Quotes
 * stay in the words between the two steps, as the second needs them to tell a quoted '/' from a
 * switch.
 */
#include "tools/shell_helpers/helper_text.h"

namespace helpers {

std::vector<std::string> SplitArgs(const std::string& tail) {
  std::vector<std::string> words;
  std::string word;
  // A quote left open runs to the end of the tail, blanks included.
  bool quoted = false, inWord = false;
  for (char c : tail) {
    if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
      continue;
    }
    if (c == '"') quoted = !quoted;
    word += c;
    inWord = true;
  }
  if (inWord) words.push_back(word);
  return words;
}

std::vector<std::string> SplitSwitches(const std::string& word) {
  std::vector<std::string> pieces;
  std::string piece;
  bool quoted = false;
  for (char c : word) {
    // The test for an empty piece keeps a leading '/' from producing an empty string, which
    // callers reading p[0] depend on.
    if (c == '/' && !quoted && !piece.empty()) {
      pieces.push_back(piece);
      piece.clear();
    }
    if (c == '"') quoted = !quoted;
    piece += c;
  }
  if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

std::vector<std::string> Pieces(const std::vector<std::string>& args) {
  std::vector<std::string> all;
  for (const std::string& word : args) {
    for (std::string& piece : SplitSwitches(word)) all.push_back(std::move(piece));
  }
  return all;
}

std::vector<std::string> TextLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;  // a line has begun and not ended
  for (size_t i = 0; i < bytes.size() && uint8_t(bytes[i]) != kCtrlZ; ++i) {
    char c = bytes[i];
    if (c == '\r' || c == '\n') {
      // Steps over the LF so that CR LF ends one line, not two: "a", CR LF, CR LF, "b" gives "a",
      // "" and "b".
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      lines.push_back(line);
      line.clear();
      open = false;
    } else {
      line += c;
      open = true;
    }
  }
  // Text that ends with a line end adds no empty line here.
  if (open) lines.push_back(line);
  return lines;
}

uint8_t Upper(uint8_t c) {
  // Small letter, capital: u e a a c ae o n with their marks.
  static const uint8_t kPairs[][2] = {{0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E}, {0x86, 0x8F},
                                      {0x87, 0x80}, {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5}};
  if (c >= 'a' && c <= 'z') return uint8_t(c - 'a' + 'A');
  for (const auto& pair : kPairs) {
    if (c == pair[0]) return pair[1];
  }
  return c;
}

std::string Upper(const std::string& s) {
  // One byte becomes one byte, so positions stay the same; AskChoice uses defaultIndex, found in
  // the keys as typed, on the upper-cased copy.
  std::string out = s;
  for (char& c : out) c = char(Upper(uint8_t(c)));
  return out;
}

}  // namespace helpers
