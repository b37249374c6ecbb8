// MORE: standard input (or the files named) one screen at a time.
#include "tools/shell_helpers/helper_text.h"
#include "tools/shell_helpers/helpers.h"

namespace helpers {

namespace {

const char kPrompt[] = "-- More --";
const char kBadSwitch[] = "Invalid switch - ";
const char kNotFound[] = "File not found - ";
const char kHelp[] =
    "Shows text one screen at a time.\r\n"
    "\r\n"
    "MORE [drive:][path]filename\r\n"
    "MORE < [drive:][path]filename\r\n"
    "command | MORE\r\n"
    "\r\n"
    "After each screen it waits for a key.\r\n";

// Counts the screen rows the text takes as the BIOS teletype fills them:
// a character in the last column moves the cursor to the next row at once,
// so a line exactly as wide as the screen takes two rows with its line end.
class Pager {
 public:
  explicit Pager(HelperIo& io) : io_(io), pageRows_(io.Rows() - 1), columns_(io.Columns()) {
    if (pageRows_ < 1) pageRows_ = 1;
    if (columns_ < 1) columns_ = 1;
  }

  // Shows one line; false when the reader stopped at the prompt.
  bool Line(const std::string& line) {
    for (char c : line) {
      if (!Room()) return false;
      held_ += c;
      column_ = c == '\t' ? (column_ / 8 + 1) * 8 : column_ + 1;
      if (column_ >= columns_) NextRow();
    }
    if (!Room()) return false;
    held_ += kCrLf;
    NextRow();
    return true;
  }

  void Flush() {
    io_.WriteStdout(held_);
    held_.clear();
  }

 private:
  void NextRow() {
    ++row_;
    column_ = 0;
  }

  // Before anything goes on a row below the page: the prompt and a key.
  bool Room() {
    if (row_ < pageRows_) return true;
    held_ += kPrompt;
    Flush();
    Key key = io_.ReadKey(-1);
    if (key.kind == Key::kNone || key.IsChar(kCtrlC)) {
      io_.WriteStdout(std::string("^C") + kCrLf);
      return false;
    }
    held_ += kCrLf;
    row_ = 0;
    return true;
  }

  HelperIo& io_;
  int pageRows_, columns_;
  int row_ = 0, column_ = 0;
  std::string held_;
};

}  // namespace

int RunMore(const std::vector<std::string>& args, HelperIo& io) {
  std::vector<std::string> names;
  for (const std::string& p : Pieces(args)) {
    if (p == "/?") {
      io.WriteStdout(kHelp);
      return 0;
    }
    if (p[0] == '/') {
      io.WriteStderr(kBadSwitch + p + kCrLf);
      return 1;
    }
    names.push_back(p);
  }
  std::vector<std::string> texts;
  if (names.empty()) texts.push_back(io.ReadStdin());
  for (const std::string& name : names) {
    std::string bytes;
    if (!io.ReadFile(name, bytes)) {
      io.WriteStderr(kNotFound + Upper(name) + kCrLf);
      return 1;
    }
    texts.push_back(bytes);
  }
  Pager pager(io);
  for (const std::string& text : texts) {
    for (const std::string& line : TextLines(text)) {
      if (!pager.Line(line)) return 0;
    }
  }
  pager.Flush();
  return 0;
}

}  // namespace helpers
