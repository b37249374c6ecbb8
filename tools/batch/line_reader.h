// One command line read as DOS's shell reads it, the same for a batch
// line and (later) a typed one. The steps, in DOS's order:
//
//   1. Expand       %% %0..%9 %NAME% in a batch line
//   2. ReadLine     blanks and @ in front: the line's text and its echo
//   3. ReadChain    the text splits at | into the commands of a chain
//   4.   (the same) < > >> and the word after each leave each command
//                   (redirection.h)
//   5. SplitCommand the command word and its tail
//   6. TakeWord, Words: the tail's words, for an internal command or as a
//                   batch file's parameters
//
// Steps 3 and 4 work on the text ReadLine gives, before SplitCommand, so
// an internal command, a program and IF's command all see their tail
// without them, as under DOS (and a redirection on an IF line holds for
// the whole line: its file is made whether the condition holds or not).
// FOR attaches as an internal command: its set and DO are read with
// TakeWord, and its command goes through SplitCommand once for each name,
// with %V (what Expand leaves of %%V) replaced.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace batch {

// Blank and tab: what separates the words of IF, SET and ECHO.
bool IsBlank(char c);
// The separators between a command and its words: blank, tab, comma,
// semicolon, equals sign.
bool IsSeparator(char c);

std::string SkipBlanks(const std::string& s, size_t from = 0);
std::string SkipSeparators(const std::string& s);
std::string TrimRight(std::string s);

// Expands a line: %% is one %, %0 to %9 the batch's parameters, %NAME% the
// variable NAME (upper-cased; empty when unset); a % with no closing %
// is dropped.
std::string Expand(const std::string& line, const std::function<std::string(int)>& parameter,
                   const std::function<std::string(const std::string&)>& variable);

// A line after its @s.
struct Line {
  bool quiet = false;  // an @ in front: the line is not echoed
  std::string text;    // the rest, as echo shows it and as it runs
};
Line ReadLine(const std::string& expanded);

// A command: its word (up to a separator or a switch character, as typed:
// "ECHO.", "C:", "TLVSCR") and the rest of its text as DOS hands it on.
struct CommandWords {
  std::string word, tail;
};
// `text` from its first character that is no separator; both parts empty
// for a text of separators only.
CommandWords SplitCommand(const std::string& text);

// Takes the next word off `s`: blanks skipped, then up to a blank or one
// of the characters of `ends`. `s` keeps what follows the word.
std::string TakeWord(std::string& s, const char* ends = "");
// The words of a batch file's parameters, split as DOS splits them, at
// the separators.
std::vector<std::string> Words(const std::string& tail);

}  // namespace batch
