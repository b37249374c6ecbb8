/*
 * Turns the option values into an Expectations and, after a run, compares the simulated PC with
 * it. The Expect functions and the comparisons return text, an empty string meaning success.
 * Differences gathers its mismatches into one string instead of stopping at the first.
 */
#include "tools/batch/expectations.h"

#include "tools/batch/dos_calls.h"
#include "tools/harness/option_words.h"
#include "tools/harness/run_files.h"
#include "tools/harness/terminal.h"
#include "tools/harness/upper.h"

namespace batch {

namespace {

// A screen's differing rows shown at the most; the rest are counted.
constexpr size_t kRowsShown = 5;

// The text's rows, each without its line end and its trailing blanks.
std::vector<std::string> Rows(const std::string& text) {
  std::vector<std::string> rows;
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string row = text.substr(from, end - from);
    while (!row.empty() && (row.back() == ' ' || row.back() == '\r')) row.pop_back();
    rows.push_back(row);
    // A final line feed adds no empty row: "A\nB\n" gives two rows, as does "A\nB", where this
    // steps past the end.
    from = end + 1;
  }
  return rows;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

std::string ExpectScreen(const std::string& file, Expectations& e) {
  if (!harness::ReadHostFile(file, e.screen)) return "--expect-screen " + file + ": cannot read the file";
  e.screenFile = file;
  return "";
}

std::string ExpectEnv(const std::string& nameValue, Expectations& e) {
  size_t eq = nameValue.find('=');
  // The first = splits, so A=B=C asks for B=C in A; a leading = would leave no name.
  if (eq == std::string::npos || eq == 0) {
    return "--expect-env " + nameValue + ": wants NAME=VALUE, or NAME= for a variable that is not set";
  }
  e.env.emplace_back(harness::Upper(nameValue.substr(0, eq)), nameValue.substr(eq + 1));
  return "";
}

std::string ExpectErrorLevel(const std::string& number, Expectations& e) {
  long n;
  if (!harness::DecimalWord(number, n, 3) || n > 255) {
    return "--expect-errorlevel " + number + ": wants a number from 0 to 255";
  }
  e.errorLevel = int(n);
  return "";
}

std::string ScreenDifferences(const std::string& want, const std::string& got) {
  std::vector<std::string> w = Rows(want), g = Rows(got);
  size_t rows = w.size() > g.size() ? w.size() : g.size();
  std::string shown;
  size_t differ = 0;
  for (size_t r = 0; r < rows; ++r) {
    // The conditional yields a temporary copy, which the reference keeps alive for this pass; a
    // row past the end compares as empty.
    const std::string& a = r < w.size() ? w[r] : "";
    const std::string& b = r < g.size() ? g[r] : "";
    if (a == b) continue;
    // Counting goes on past the limit so the total stays right: 8 differing rows show 5, then "and
    // 3 more rows".
    if (++differ > kRowsShown) continue;
    std::string number = std::to_string(r + 1);
    shown += "  row " + number + std::string(3 - number.size(), ' ') + " want " + Quoted(a) + "\n" +
             "         got  " + Quoted(b) + "\n";
  }
  if (differ == 0) return "";
  if (differ > kRowsShown) shown += "  and " + std::to_string(differ - kRowsShown) + " more rows\n";
  return std::to_string(differ) + (differ == 1 ? " row differs" : " rows differ") + ":\n" + shown;
}

std::string Differences(const Expectations& e, sim::SimPc& pc, int errorLevel) {
  std::string out;
  // The file's name decides, not its text, so an empty screen file still demands a blank screen.
  if (!e.screenFile.empty()) {
    std::string rows = ScreenDifferences(e.screen, harness::ScreenText(pc));
    if (!rows.empty()) out += "the screen is not " + e.screenFile + ": " + rows;
  }
  DosCalls dos(pc);
  for (const auto& [name, value] : e.env) {
    // Variable gives an empty string for a missing name, which is what NAME= stored.
    std::string now = dos.Variable(name);
    if (now == value) continue;
    out += name + ": want " + (value.empty() ? "it unset" : Quoted(value)) + ", got " +
           (now.empty() ? "it unset" : Quoted(now)) + "\n";
  }
  // 0 is a real expectation; only a negative value skips the check.
  if (e.errorLevel >= 0 && e.errorLevel != errorLevel) {
    out += "errorlevel: want " + std::to_string(e.errorLevel) + ", got " + std::to_string(errorLevel) + "\n";
  }
  return out;
}

}  // namespace batch
