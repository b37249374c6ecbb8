// FIND: the lines of standard input or of files that hold a string.
#include "tools/shell_helpers/helper_text.h"
#include "tools/shell_helpers/helpers.h"

namespace helpers {

namespace {

const char kBadFormat[] = "FIND: Parameter format not correct";
const char kBadSwitch[] = "FIND: Invalid switch";
const char kNotFound[] = "File not found - ";
const char kHeader[] = "---------- ";
const char kHelp[] =
    "Finds the lines of files or of standard input that hold a string.\r\n"
    "\r\n"
    "FIND [/V] [/C] [/N] [/I] \"string\" [[drive:][path]filename[ ...]]\r\n"
    "\r\n"
    "  /V        The lines that do not hold the string.\r\n"
    "  /C        Only the number of such lines.\r\n"
    "  /N        Each line with its number.\r\n"
    "  /I        Capital and small letters alike.\r\n"
    "  \"string\"  The text to find; a quote in it is written twice.\r\n"
    "\r\n"
    "Without a file name FIND reads standard input.\r\n";

// Exit codes: a line was shown (or counted), none was, something failed.
constexpr int kFound = 0, kNoneFound = 1, kFailed = 2;

struct FindOptions {
  bool invert = false, count = false, numbers = false, ignoreCase = false;
  std::string needle;
  std::vector<std::string> files;
};

// The string of a "..." word, a doubled quote standing for one quote;
// false when the word is not exactly one such string.
bool Unquote(const std::string& word, std::string& text) {
  if (word.size() < 2 || word[0] != '"') return false;
  text.clear();
  for (size_t i = 1; i < word.size(); ++i) {
    if (word[i] != '"') {
      text += word[i];
    } else if (i + 1 < word.size() && word[i + 1] == '"') {
      text += '"';
      ++i;
    } else {
      return i + 1 == word.size();
    }
  }
  return false;
}

// Reads the words; an empty message means they were right.
std::string Parse(const std::vector<std::string>& args, FindOptions& o, bool& help) {
  bool haveNeedle = false;
  for (const std::string& p : Pieces(args)) {
    if (p[0] == '/') {
      char letter = p.size() == 2 ? char(Upper(uint8_t(p[1]))) : 0;
      if (letter == 'V') {
        o.invert = true;
      } else if (letter == 'C') {
        o.count = true;
      } else if (letter == 'N') {
        o.numbers = true;
      } else if (letter == 'I') {
        o.ignoreCase = true;
      } else if (letter == '?') {
        help = true;
      } else {
        return kBadSwitch;
      }
    } else if (!haveNeedle) {
      if (!Unquote(p, o.needle)) return kBadFormat;
      haveNeedle = true;
    } else {
      o.files.push_back(p);
    }
  }
  if (!haveNeedle && !help) return kBadFormat;
  return "";
}

// An empty string is in no line, which makes FIND /V "" show every line.
bool Holds(const std::string& line, const FindOptions& o) {
  if (o.needle.empty()) return false;
  if (!o.ignoreCase) return line.find(o.needle) != std::string::npos;
  return Upper(line).find(Upper(o.needle)) != std::string::npos;
}

// The lines of one text as FIND shows them; returns how many it chose.
long Search(const std::string& text, const FindOptions& o, std::string& out) {
  long chosen = 0, number = 0;
  for (const std::string& line : TextLines(text)) {
    ++number;
    if (Holds(line, o) == o.invert) continue;
    ++chosen;
    if (o.count) continue;
    if (o.numbers) out += "[" + std::to_string(number) + "]";
    out += line + kCrLf;
  }
  return chosen;
}

}  // namespace

int RunFind(const std::vector<std::string>& args, HelperIo& io) {
  FindOptions o;
  bool help = false;
  std::string message = Parse(args, o, help);
  if (!message.empty()) {
    io.WriteStderr(message + kCrLf);
    return kFailed;
  }
  if (help) {
    io.WriteStdout(kHelp);
    return 0;
  }
  if (o.files.empty()) {
    std::string out;
    long chosen = Search(io.ReadStdin(), o, out);
    if (o.count) out = std::to_string(chosen) + kCrLf;
    io.WriteStdout(out);
    return chosen ? kFound : kNoneFound;
  }
  bool failed = false, any = false;
  for (const std::string& name : o.files) {
    std::string bytes, out;
    if (!io.ReadFile(name, bytes)) {
      io.WriteStderr(kNotFound + Upper(name) + kCrLf);
      failed = true;
      continue;
    }
    long chosen = Search(bytes, o, out);
    any = any || chosen;
    std::string header = kCrLf + (kHeader + Upper(name));
    if (o.count) {
      io.WriteStdout(header + ": " + std::to_string(chosen) + kCrLf);
    } else {
      io.WriteStdout(header + kCrLf + out);
    }
  }
  return failed ? kFailed : any ? kFound : kNoneFound;
}

}  // namespace helpers
