// The text of a batch file as DOS's shell reads it: its lines and its
// labels. One line's words and % references are line_reader.h's.
#pragma once

#include <string>
#include <vector>

namespace batch {

// DOS's shell takes at most this many characters of a batch line; the rest
// of that line is dropped.
constexpr size_t kMaxLineChars = 127;

// The lines of a batch file: each ends at CR LF, LF or a lone CR, and a
// Ctrl-Z (1Ah) ends the file. Every other byte, NUL included, is text.
std::vector<std::string> SplitLines(const std::string& bytes);

// True for a label line (its first character after blanks is ':'); `key`
// then holds the name as GOTO compares it (LabelKey).
bool IsLabel(const std::string& line, std::string& key);
// A label name as compared: up to the first blank or separator, at most
// eight characters, upper-cased.
std::string LabelKey(const std::string& word);

}  // namespace batch
