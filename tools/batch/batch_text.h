// The text of a batch file as DOS's shell reads it: lines, labels and the
// expansion of % references.
#pragma once

#include <functional>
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

// Expands a line: %% is one %, %0 to %9 the batch's parameters, %NAME% the
// variable NAME (upper-cased; empty when unset); a % with no closing %
// is dropped.
std::string Expand(const std::string& line, const std::function<std::string(int)>& parameter,
                   const std::function<std::string(const std::string&)>& variable);

// ASCII a to z to capitals, every other byte as it is.
std::string Upper(const std::string& s);

// The separators between a command and its words: blank, tab, comma,
// semicolon, equals sign.
bool IsSeparator(char c);

}  // namespace batch
