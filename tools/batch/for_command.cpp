// FOR %%V IN (set) DO command: the command once for each word of the set,
// %V replaced by it. A word with * or ? stands for the files it matches,
// found through DOS's find first and next, each named as found with the
// drive and directory as the word has them. What Expand leaves of %%V in a
// batch line is %V, the form typed at the prompt.
#include "tools/batch/line_reader.h"
#include "tools/batch/shell.h"
#include "tools/harness/upper.h"

namespace batch {

using harness::Upper;

namespace {

struct ForLine {
  char variable = 0;
  std::vector<std::string> set;
  std::string command;
};

// False for a line that is not FOR %V IN (set) DO command.
bool ParseFor(const std::string& rest, ForLine& f) {
  std::string s = rest;
  std::string v = TakeWord(s);
  if (v.size() != 2 || v[0] != '%' || v[1] == '%') return false;
  f.variable = v[1];
  if (Upper(TakeWord(s, "(")) != "IN") return false;
  s = SkipBlanks(s);
  size_t close = s.find(')');
  if (s.empty() || s[0] != '(' || close == std::string::npos) return false;
  f.set = Words(s.substr(1, close - 1));
  s = s.substr(close + 1);
  if (Upper(TakeWord(s)) != "DO") return false;
  f.command = SkipBlanks(s);
  return !SkipSeparators(f.command).empty();
}

bool HasWildcard(const std::string& word) { return word.find_first_of("*?") != std::string::npos; }

// Each %V of the command (the letter as given: FOR tells %a from %A)
// replaced by `value`.
std::string Substitute(const std::string& command, char variable, const std::string& value) {
  std::string out;
  for (size_t i = 0; i < command.size(); ++i) {
    if (command[i] == '%' && i + 1 < command.size() && command[i + 1] == variable) {
      out += value;
      ++i;
    } else {
      out += command[i];
    }
  }
  return out;
}

}  // namespace

void Shell::For(const std::string& rest) {
  ForLine f;
  if (!ParseFor(rest, f)) {
    SayError("Syntax error");
    return;
  }
  if (Upper(SplitCommand(ReadLine(f.command).text).word) == "FOR") {
    SayError("FOR cannot be nested");
    return;
  }
  std::vector<std::string> values;
  for (const std::string& word : f.set) {
    if (!HasWildcard(word)) {
      values.push_back(word);
      continue;
    }
    size_t cut = word.find_last_of("\\:");
    std::string path = cut == std::string::npos ? "" : word.substr(0, cut + 1);
    for (const std::string& name : dos_.FindNames(word)) values.push_back(path + name);
  }
  const size_t depth = stack_.size();
  const size_t next = depth == 0 ? 0 : stack_.back().next;
  for (const std::string& value : values) {
    Line line = ReadLine(Substitute(f.command, f.variable, value));
    if (echo_ && !line.quiet) {
      dos_.LineEnd();
      dos_.Write(Prompt());
      Say(line.text);
    }
    Command(line.text);
    // A batch file the command CALLed runs to its end before the next
    // name; a GOTO, a batch file chained to, or EXIT ends the FOR.
    Drive(depth);
    if (exit_ || !stopped_.empty() || stack_.size() != depth || (depth != 0 && stack_.back().next != next)) break;
  }
}

}  // namespace batch
