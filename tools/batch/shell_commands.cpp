// The interpreter's internal commands, with DOS's own messages.
#include "tools/batch/batch_text.h"
#include "tools/batch/line_reader.h"
#include "tools/batch/shell.h"
#include "tools/harness/upper.h"

namespace batch {

using harness::Upper;

namespace {

bool IsNumber(const std::string& s) {
  if (s.empty() || s.size() > 5) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

// The internal commands: the table, its size and its lookup in one place,
// so a row is all a new command adds here.
bool Shell::Internal(const std::string& word, const std::string& tail) {
  using Handler = void (Shell::*)(const std::string& rest);
  static const struct {
    const char* name;
    Handler handler;
  } kInternal[] = {
      {"REM", &Shell::Rem},     {"ECHO", &Shell::Echo}, {"SET", &Shell::Set},     {"IF", &Shell::If},
      {"GOTO", &Shell::Goto},   {"CALL", &Shell::Call}, {"PAUSE", &Shell::Pause}, {"CLS", &Shell::Cls},
      {"SHIFT", &Shell::Shift}, {"CHDIR", &Shell::Cd},  {"CD", &Shell::Cd},       {"EXIT", &Shell::Exit},
      {"FOR", &Shell::For},     {"PATH", &Shell::Path}, {"PROMPT", &Shell::PromptCommand},
      {"VER", &Shell::Ver},     {"DATE", &Shell::DateCommand}, {"TIME", &Shell::TimeCommand},
      {"BREAK", &Shell::Break}, {"VERIFY", &Shell::Verify}, {"CHCP", &Shell::Chcp},
      {"LOADHIGH", &Shell::LoadHigh}, {"LH", &Shell::LoadHigh},
      {"COPY", &Shell::Copy},   {"DEL", &Shell::Del},   {"ERASE", &Shell::Del},   {"DIR", &Shell::Dir},
      {"MKDIR", &Shell::Md},    {"MD", &Shell::Md},     {"RMDIR", &Shell::Rd},    {"RD", &Shell::Rd},
      {"RENAME", &Shell::Ren},  {"REN", &Shell::Ren},   {"TYPE", &Shell::Type},   {"VOL", &Shell::Vol},
      {"TRUENAME", &Shell::TrueName},
  };
  std::string upper = Upper(word);
  for (const auto& c : kInternal) {
    size_t n = std::char_traits<char>::length(c.name);
    if (upper.compare(0, n, c.name) != 0) continue;
    // ECHO. and CD.. run with the rest of the word as their text.
    if (upper.size() == n || upper[n] == '.' || upper[n] == '\\') {
      (this->*c.handler)(word.substr(n) + tail);
      return true;
    }
  }
  return false;
}

void Shell::Rem(const std::string&) {}

// ECHO alone tells the state; ECHO ON and ECHO OFF set it; ECHO. and ECHO
// with text print the text after the one character that follows the word.
void Shell::Echo(const std::string& rest) {
  if (!rest.empty() && rest[0] == '.') {
    Say(rest.substr(1));
    return;
  }
  std::string word = Upper(TrimRight(SkipBlanks(rest)));
  if (word.empty()) {
    Say(echo_ ? "ECHO is on" : "ECHO is off");
  } else if (word == "ON" || word == "OFF") {
    echo_ = word == "ON";
  } else {
    Say(rest.substr(1));
  }
}

void Shell::Set(const std::string& rest) {
  std::string text = SkipBlanks(rest);
  if (TrimRight(text).empty()) {
    for (const std::string& s : dos_.Environment()) Say(s);
    return;
  }
  size_t eq = text.find('=');
  if (eq == std::string::npos || eq == 0) {
    SayError("Syntax error");
    return;
  }
  if (!dos_.SetVariable(Upper(text.substr(0, eq)), text.substr(eq + 1))) SayError("Out of environment space");
}

// IF [NOT] ERRORLEVEL n, IF [NOT] EXIST name, IF [NOT] a==b, each followed
// by the command to run. The strings end at a blank, so an empty one (an
// unset variable without quotes round it) is a syntax error, as in DOS.
void Shell::If(const std::string& rest) {
  std::string s = rest;
  std::string word = TakeWord(s);
  bool negate = Upper(word) == "NOT";
  if (negate) word = TakeWord(s);
  bool holds = false;
  std::string upper = Upper(word);
  if (upper == "ERRORLEVEL") {
    std::string n = TakeWord(s);
    if (!IsNumber(n)) {
      SayError("Syntax error");
      return;
    }
    holds = errorLevel_ >= std::stoi(n);
  } else if (upper == "EXIST") {
    std::string name = TakeWord(s);
    if (name.empty()) {
      SayError("Syntax error");
      return;
    }
    holds = dos_.Exists(name);
  } else {
    // Back to the start of the comparison: its first string ends at a
    // blank or at the "==".
    s = word + s;
    std::string left = TakeWord(s, "=");
    s = SkipBlanks(s);
    if (left.empty() || s.compare(0, 2, "==") != 0) {
      SayError("Syntax error");
      return;
    }
    s = s.substr(2);
    std::string right = TakeWord(s);
    if (right.empty()) {
      SayError("Syntax error");
      return;
    }
    holds = left == right;
  }
  std::string command = SkipBlanks(s);
  if (command.empty()) {
    SayError("Syntax error");
    return;
  }
  if (holds != negate) Command(command);
}

// The label is looked for from the top of the file; without it the batch
// file ends, and a batch file that CALLed it goes on.
void Shell::Goto(const std::string& rest) {
  if (stack_.empty()) return;  // typed at the prompt, DOS ignores it
  std::string text = SkipBlanks(rest);
  while (!text.empty() && (text[0] == ':' || IsSeparator(text[0]))) text.erase(0, 1);
  std::string key = LabelKey(text);
  BatchFile& b = stack_.back();
  for (size_t i = 0; i < b.lines.size() && !key.empty(); ++i) {
    std::string label;
    if (IsLabel(b.lines[i], label) && label == key) {
      b.next = i + 1;
      return;
    }
  }
  SayError("Label not found");
  stack_.pop_back();
}

void Shell::Call(const std::string& rest) {
  CommandWords c = SplitCommand(rest);
  if (c.word.empty()) return;
  External(c.word, c.tail, true);
}

void Shell::Pause(const std::string&) {
  dos_.Write("Press any key to continue . . .");
  dos_.ReadKey();
  dos_.LineEnd();
}

void Shell::Cls(const std::string&) { dos_.ClearScreen(); }

void Shell::Shift(const std::string&) {
  if (!stack_.empty()) ++stack_.back().shift;
}

void Shell::Exit(const std::string&) { exit_ = true; }

// DOS takes the drive, or keeps the current one when there is no such
// drive; the shell asks which it is.
void Shell::ChangeDrive(char letter) {
  if (!dos_.SelectDrive(letter)) SayError("Invalid drive specification");
}

// CD alone, or with a drive alone, shows that drive's current directory;
// CD with a path has DOS change the directory of the drive it names. A
// drive that is not ready has had DOS's critical-error prompt already.
void Shell::Cd(const std::string& rest) {
  std::string path = TrimRight(SkipBlanks(rest));
  bool drivePart = path.size() >= 2 && path[1] == ':';
  char drive = drivePart ? Upper(path.substr(0, 1))[0] : dos_.CurrentDrive();
  std::string now = dos_.DirectoryOf(drive);
  if (now.empty()) {
    SayError("Invalid drive specification");
  } else if (path.size() == (drivePart ? 2u : 0u)) {
    Say(now);
  } else if (dos_.ChangeDirectory(path) == kPathNotFound) {
    SayError("Invalid directory");
  }
}

}  // namespace batch
