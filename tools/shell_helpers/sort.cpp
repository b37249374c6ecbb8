// SORT: the lines of standard input or of one file in order.
#include <algorithm>

#include "tools/shell_helpers/helper_text.h"
#include "tools/shell_helpers/helpers.h"

namespace helpers {

namespace {

const char kBadSwitch[] = "Invalid switch - ";
const char kTooMany[] = "Too many parameters - ";
const char kNotFound[] = "File not found - ";
const char kHelp[] =
    "Puts lines in order.\r\n"
    "\r\n"
    "SORT [/R] [/+n] [[drive:][path]filename]\r\n"
    "command | SORT [/R] [/+n]\r\n"
    "\r\n"
    "  /R   From last to first.\r\n"
    "  /+n  By the text from column n on.\r\n"
    "\r\n"
    "Capital and small letters sort alike.\r\n";

// Reads "/+n" with n a column from 1; false for anything else.
bool ReadColumn(const std::string& p, size_t& column) {
  if (p.size() < 3 || p.size() > 7 || p[1] != '+') return false;
  column = 0;
  for (size_t i = 2; i < p.size(); ++i) {
    if (p[i] < '0' || p[i] > '9') return false;
    column = column * 10 + size_t(p[i] - '0');
  }
  return column >= 1;
}

// Compares from `from` on by SortWeight, byte by byte; a line that ends
// first (or is shorter than `from`) comes first.
bool Before(const std::string& a, const std::string& b, size_t from) {
  for (size_t i = from;; ++i) {
    if (i >= b.size()) return false;
    if (i >= a.size()) return true;
    uint8_t wa = SortWeight(uint8_t(a[i])), wb = SortWeight(uint8_t(b[i]));
    if (wa != wb) return wa < wb;
  }
}

}  // namespace

uint8_t SortWeight(uint8_t c) {
  // The code page's letters with marks, by the plain capital they sort as.
  static const struct {
    uint8_t plain;
    const char* marked;
  } kMarked[] = {
      {'A', "\x83\x84\x85\x86\x8E\x8F\x91\x92\xA0"},  // a with marks, ae
      {'C', "\x80\x87"},
      {'E', "\x82\x88\x89\x8A\x90"},
      {'I', "\x8B\x8C\x8D\xA1"},
      {'N', "\xA4\xA5"},
      {'O', "\x93\x94\x95\x99\xA2"},
      {'S', "\xE1"},  // sharp s
      {'U', "\x81\x96\x97\x9A\xA3"},
      {'Y', "\x98"},
  };
  if (c >= 'a' && c <= 'z') return uint8_t(c - 'a' + 'A');
  if (c < 0x80) return c;
  for (const auto& m : kMarked) {
    for (const char* p = m.marked; *p; ++p) {
      if (uint8_t(*p) == c) return m.plain;
    }
  }
  return c;
}

int RunSort(const std::vector<std::string>& args, HelperIo& io) {
  bool reverse = false;
  size_t column = 1;
  std::string name;
  for (const std::string& p : Pieces(args)) {
    if (p == "/?") {
      io.WriteStdout(kHelp);
      return 0;
    }
    if (p[0] == '/') {
      if (p.size() == 2 && Upper(uint8_t(p[1])) == 'R') {
        reverse = true;
      } else if (!ReadColumn(p, column)) {
        io.WriteStderr(kBadSwitch + p + kCrLf);
        return 1;
      }
    } else if (name.empty()) {
      name = p;
    } else {
      io.WriteStderr(kTooMany + p + kCrLf);
      return 1;
    }
  }
  std::string bytes;
  if (name.empty()) {
    bytes = io.ReadStdin();
  } else if (!io.ReadFile(name, bytes)) {
    io.WriteStderr(kNotFound + Upper(name) + kCrLf);
    return 1;
  }
  std::vector<std::string> lines = TextLines(bytes);
  // Lines that weigh the same keep the order they came in, either way.
  std::stable_sort(lines.begin(), lines.end(), [&](const std::string& a, const std::string& b) {
    return reverse ? Before(b, a, column - 1) : Before(a, b, column - 1);
  });
  std::string out;
  for (const std::string& line : lines) out += line + kCrLf;
  io.WriteStdout(out);
  return 0;
}

}  // namespace helpers
