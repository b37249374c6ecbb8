// Every parameter message of every program, byte for byte: each case of
// tests/golden/param-messages.txt makes one parameter of a ParamCheck row
// wrong (the earlier ones right) and holds the screen the run leaves. The
// screen starts filled with '~' so that every blank a message writes shows.
// TLV_UPDATE_GOLDEN=1 writes the screens anew for the same command lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sim/sim_pc.h"
#include "tools/harness/programs.h"

namespace {

std::string Path() { return std::string(TLV_SOURCE_DIR) + "/tests/golden/param-messages.txt"; }

// The rows the run wrote (from the first to the last one not all '~'),
// each with its '~' filler at the end trimmed and between bars so that a
// blank it ends with stays in the file, then the cursor and exit code.
std::string Screen(const std::string& line) {
  sim::SimPc pc;
  pc.SetDate(2026, 12, 20);
  pc.FillScreen('~', 0x07);
  pc.SetCursor(0, 0);
  size_t blank = line.find(' ');
  const harness::Program* program = harness::FindProgram(line.substr(0, blank));
  if (program == nullptr) return "no program\n";
  sim::RunResult r = pc.Run(program->entry, line.substr(blank + 1));
  std::vector<std::string> rows;
  for (int row = 0; row < pc.Rows(); ++row) {
    std::string s = pc.RowText(row);
    while (!s.empty() && s.back() == '~') s.pop_back();
    rows.push_back(s);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string out;
  for (const std::string& s : rows) out += "|" + s + "|\n";
  out += "@ " + std::to_string(pc.CursorColumn()) + " " + std::to_string(pc.CursorRow()) + " exit " +
         std::to_string(r.exitCode) + r.failure + "\n";
  return out;
}

TEST(ParamMessages, EveryCheckRowPrintsItsExactText) {
  std::ifstream in(Path(), std::ios::binary);
  ASSERT_TRUE(in) << "no golden file " << Path();
  std::vector<std::string> lines;
  std::vector<std::string> want;
  for (std::string s; std::getline(in, s);) {
    if (s.rfind("> ", 0) == 0) {
      lines.push_back(s.substr(2));
      want.emplace_back();
    } else if (!want.empty()) {
      want.back() += s + "\n";
    }
  }
  ASSERT_GE(lines.size(), 99u) << "every ParamCheck row of the three programs has its case";
  std::string all;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string got = Screen(lines[i]);
    all += "> " + lines[i] + "\n" + got;
    EXPECT_EQ(got, want[i]) << lines[i];
  }
  if (std::getenv("TLV_UPDATE_GOLDEN") != nullptr) std::ofstream(Path(), std::ios::binary) << all;
}

}  // namespace
