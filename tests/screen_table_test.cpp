// TLVSCR's command table, row by row: every command is built, its word is
// in the short usage grid, and a wrong word count prints the row's syntax
// line and nothing else.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/program.h"
#include "screen/screen_program.h"
#include "tests/prompt_fixture.h"

namespace {

// A listing without a space gives npos, and substr then returns the whole listing as the word.
std::string CommandWordOf(const Command& row) {
  std::string listing = row.listing;
  return listing.substr(0, listing.find(' '));
}

// Each word brings its own leading space, so the result can follow a command word directly: 2
// gives " 1 1", and 0 gives the bare command.
std::string Words(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += " 1";
  return s;
}

class ScreenTable : public PromptTest {};

TEST_F(ScreenTable, EveryRowIsBuiltAndListedInTheShortGrid) {
  const Program& p = ScreenProgramTable();
  ASSERT_EQ(p.commandCount, 21);
  std::set<std::string> grid;
  for (uint8_t i = 0; i < p.shortLines; ++i) {
    std::istringstream words(p.shortRows[i]);
    for (std::string w; words >> w;) grid.insert(w);
  }
  for (uint8_t i = 0; i < p.commandCount; ++i) {
    const Command& row = p.commands[i];
    SCOPED_TRACE(row.listing);
    EXPECT_NE(row.handler, nullptr);
    EXPECT_EQ(grid.count(CommandWordOf(row)), 1u);
  }
  // With each row's word found above, and the row words distinct, equal sizes mean the grid has no
  // word that lacks a row.
  EXPECT_EQ(grid.size(), size_t(p.commandCount));
}

TEST_F(ScreenTable, AWrongCountPrintsTheRowsSyntaxLineAndNothingElse) {
  const Program& p = ScreenProgramTable();
  const std::vector<std::string> vars = pc.MasterVars();
  for (uint8_t i = 0; i < p.commandCount; ++i) {
    const Command& row = p.commands[i];
    std::vector<int> counts;
    // A minimum of 0 has no count below it. A minimum of 1 gives 0 here, which runs the command
    // word alone.
    if (row.minWords > 0) counts.push_back(row.minWords - 1);
    if (row.maxWords != kAnyWords) counts.push_back(row.maxWords + 1);
    // A row that accepts any count from 0 up would have nothing to run, and its case would pass
    // untested.
    ASSERT_FALSE(counts.empty()) << row.listing;
    for (int n : counts) {
      std::string tail = CommandWordOf(row) + Words(n);
      SCOPED_TRACE(tail);
      // One simulated PC serves all the runs, so screen, cursor and sounds are reset or an earlier
      // row's output would be checked again.
      pc.FillScreen(' ', 0x07);
      pc.SetCursor(0, 0);
      pc.speaker.clear();
      sim::RunResult r = Run(tail);
      EXPECT_EQ(r.exitCode, 0);
      EXPECT_EQ(Row(1), row.syntax != nullptr ? row.syntax : row.listing);
      for (int line = 2; line <= 25; ++line) EXPECT_EQ(Row(line), "") << line;
      EXPECT_EQ(pc.CursorRow(), 1);
      EXPECT_EQ(pc.MasterVars(), vars);
      EXPECT_TRUE(pc.speaker.empty());
    }
  }
}

}  // namespace
