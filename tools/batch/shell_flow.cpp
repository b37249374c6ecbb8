// The internal commands that set or show DOS's state: PATH, PROMPT, VER,
// DATE, TIME, BREAK, VERIFY, CHCP, and LH, which runs its program as any
// other command line (there is no upper memory in the model to load into).
// Each asks DOS through int 21h; the texts are DOS's own.
#include <cstdio>

#include "tools/batch/line_reader.h"
#include "tools/batch/shell.h"
#include "tools/harness/upper.h"

namespace batch {

using harness::Upper;

namespace {

const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// The words after a command, blanks and an '=' in front skipped
// (PATH=C:\DOS and PROMPT=$P$G are the same as with a blank).
std::string Argument(const std::string& rest) {
  size_t at = 0;
  while (at < rest.size() && (IsBlank(rest[at]) || rest[at] == '=')) ++at;
  return TrimRight(rest.substr(at));
}

// A run of decimal digits at `at`, at most `most` of them; -1 for none.
int Digits(const std::string& s, size_t& at, size_t most) {
  int n = 0;
  size_t from = at;
  while (at < s.size() && at - from < most && s[at] >= '0' && s[at] <= '9') n = n * 10 + (s[at++] - '0');
  return at == from ? -1 : n;
}

bool IsDateSeparator(char c) { return c == '-' || c == '/' || c == '.'; }

// mm-dd-yy or mm-dd-yyyy, '-', '/' or '.' between; a two-digit year is
// 1980 to 2079, as DOS reads it. Whether the day exists is DOS's to say.
bool ParseDate(const std::string& s, int& year, int& month, int& day) {
  size_t at = 0;
  month = Digits(s, at, 2);
  if (month < 0 || at >= s.size() || !IsDateSeparator(s[at++])) return false;
  day = Digits(s, at, 2);
  if (day < 0 || at >= s.size() || !IsDateSeparator(s[at++])) return false;
  size_t from = at;
  year = Digits(s, at, 4);
  if (year < 0 || at != s.size()) return false;
  if (at - from <= 2) year += year >= 80 ? 1900 : 2000;
  return true;
}

// h[:mm[:ss[.cc]]] and an optional a or p (12-hour), ':' or '.' between
// the fields; the fields left out are 0.
bool ParseTime(const std::string& text, DosCalls::Time& t) {
  std::string s = Upper(text);
  char half = 0;
  if (!s.empty() && (s.back() == 'A' || s.back() == 'P')) {
    half = s.back();
    s.pop_back();
    if (!s.empty() && s.back() == 'M') return false;
  }
  int fields[4] = {0, 0, 0, 0};
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    fields[i] = Digits(s, at, 2);
    if (fields[i] < 0) return false;
    if (at == s.size()) break;
    if (i == 3 || (s[at] != ':' && s[at] != '.')) return false;
    ++at;
  }
  if (at != s.size()) return false;
  t = DosCalls::Time{fields[0], fields[1], fields[2], fields[3]};
  if (half != 0) {
    if (t.hours < 1 || t.hours > 12) return false;
    t.hours = t.hours % 12 + (half == 'P' ? 12 : 0);
  }
  return t.hours <= 23 && t.minutes <= 59 && t.seconds <= 59 && t.hundredths <= 99;
}

}  // namespace

// "Sun 12-20-2026", as DATE and $D show it.
std::string Shell::DateText() {
  DosCalls::Date d = dos_.GetDate();
  char text[20];
  std::snprintf(text, sizeof text, "%s %02d-%02d-%04d", kWeekdays[d.weekday % 7], d.month, d.day, d.year);
  return text;
}

// TIME shows the 12-hour clock with a or p, $T the 24-hour one; the hour
// has a blank in front rather than a zero.
std::string Shell::TimeText(bool twelveHour) {
  DosCalls::Time t = dos_.GetTime();
  int hours = twelveHour ? (t.hours % 12 == 0 ? 12 : t.hours % 12) : t.hours;
  char text[20];
  std::snprintf(text, sizeof text, "%2d:%02d:%02d.%02d", hours, t.minutes, t.seconds, t.hundredths);
  std::string out = text;
  if (twelveHour) out += t.hours < 12 ? 'a' : 'p';
  return out;
}

// The version DOS reports through int 21h 30h, under a neutral name.
std::string Shell::VersionText() {
  std::pair<int, int> v = dos_.Version();
  char text[32];
  std::snprintf(text, sizeof text, "DOS Version %d.%02d", v.first, v.second);
  return text;
}

std::string Shell::TypedLine() {
  bool dropped = false;
  std::string line = dos_.ReadTypedLine(lastTyped_, &dropped);
  KeyRead();
  if (!dropped) lastTyped_ = line;
  dos_.Write("\n");  // DOS echoed the CR only
  return line;
}

// PATH alone shows it (or "No Path"), PATH ; removes it, and anything else
// is the new PATH, upper-cased as DOS keeps it.
void Shell::Path(const std::string& rest) {
  std::string text = Argument(rest);
  if (text.empty()) {
    std::string path = dos_.Variable("PATH");
    Say(path.empty() ? "No Path" : "PATH=" + path);
    return;
  }
  if (!dos_.SetVariable("PATH", text == ";" ? "" : Upper(text))) SayError("Out of environment space");
}

// PROMPT alone goes back to the default prompt; PROMPT text sets it as
// typed. The $ codes are read each time the prompt is shown.
void Shell::PromptCommand(const std::string& rest) {
  std::string text = Argument(rest);
  if (!dos_.SetVariable("PROMPT", text)) SayError("Out of environment space");
}

void Shell::Ver(const std::string&) {
  Say("");
  Say(VersionText());
}

// DATE shows the date and asks for a new one; DATE with a date sets it.
// An empty answer keeps the date; one DOS refuses is "Invalid date" and
// the question again.
void Shell::DateCommand(const std::string& rest) {
  std::string text = Argument(rest);
  if (text.empty()) Say("Current date is " + DateText());
  while (stopped_.empty()) {
    if (text.empty()) {
      dos_.Write("Enter new date (mm-dd-yy): ");
      text = TrimRight(SkipBlanks(TypedLine()));
      if (text.empty()) return;
    }
    int year, month, day;
    if (ParseDate(text, year, month, day) && dos_.SetDate(year, month, day)) return;
    Say("Invalid date");
    text.clear();
  }
}

void Shell::TimeCommand(const std::string& rest) {
  std::string text = Argument(rest);
  if (text.empty()) Say("Current time is " + TimeText(true));
  while (stopped_.empty()) {
    if (text.empty()) {
      dos_.Write("Enter new time: ");
      text = TrimRight(SkipBlanks(TypedLine()));
      if (text.empty()) return;
    }
    DosCalls::Time t;
    if (ParseTime(text, t) && dos_.SetTime(t)) return;
    Say("Invalid time");
    text.clear();
  }
}

// BREAK and VERIFY: alone they tell the state, ON and OFF set it.
void Shell::Break(const std::string& rest) {
  std::string word = Upper(Argument(rest));
  if (word.empty()) {
    Say(dos_.BreakChecking() ? "BREAK is on" : "BREAK is off");
  } else if (word == "ON" || word == "OFF") {
    dos_.SetBreakChecking(word == "ON");
  } else {
    SayError("Must specify ON or OFF");
  }
}

void Shell::Verify(const std::string& rest) {
  std::string word = Upper(Argument(rest));
  if (word.empty()) {
    Say(dos_.Verifying() ? "VERIFY is on" : "VERIFY is off");
  } else if (word == "ON" || word == "OFF") {
    dos_.SetVerifying(word == "ON");
  } else {
    SayError("Must specify ON or OFF");
  }
}

void Shell::Chcp(const std::string& rest) {
  std::string text = Argument(rest);
  if (text.empty()) {
    Say("Active code page: " + std::to_string(dos_.CodePage()));
    return;
  }
  size_t at = 0;
  int page = Digits(text, at, 5);
  if (page < 0 || at != text.size() || !dos_.SetCodePage(page)) SayError("Invalid code page");
}

// LH [/L:region[,size];...] [/S] program: the switches say where in upper
// memory; the program runs as typed.
void Shell::LoadHigh(const std::string& rest) {
  std::string s = SkipSeparators(rest);
  while (!s.empty() && s[0] == '/') {
    size_t end = 0;
    while (end < s.size() && !IsBlank(s[end])) ++end;
    s = SkipSeparators(s.substr(end));
  }
  if (!s.empty()) Command(s);
}

}  // namespace batch
