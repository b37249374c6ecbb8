// Every program's command table, row by row: every command is built, the
// "/SHORT" grid holds exactly the table's words (or, for a program of one
// usage form, the usage screen lists every row), and a wrong word count
// prints the row's syntax line and nothing else.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/message.h"
#include "common/program.h"
#include "tests/sim_fixture.h"
#include "tools/harness/programs.h"

namespace {

// A table's text as the program writes it, its phrases spelled out.
std::string Spelled(const char* text) {
  Text t = SpelledOut(text);
  return std::string(t.ch, t.len);
}

std::string CommandWordOf(const Command& row) {
  std::string listing = row.listing;
  return listing.substr(0, listing.find(' '));
}

std::string Words(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += " 1";
  return s;
}

class ProgramTables : public SimTest {
 protected:
  ProgramTables() {
    pc.FillScreen(' ', 0x07);
    pc.SetCursor(0, 0);
  }
};

TEST_F(ProgramTables, EveryRowIsBuiltAndListedInTheShortGrid) {
  for (const harness::Program& program : harness::Programs()) {
    SCOPED_TRACE(program.name);
    const Program& p = program.table();
    ASSERT_GT(p.commandCount, 0);
    std::map<std::string, int> grid;  // each word of the grid, how often
    for (uint8_t i = 0; p.shortGrid != nullptr && i < p.commandCount; ++i) {
      ASSERT_LT(p.shortGrid[4 + i], p.commandCount);
      ++grid[CommandWordOf(p.commands[p.shortGrid[4 + i]])];
    }
    std::map<std::string, int> table;
    for (uint8_t i = 0; i < p.commandCount; ++i) {
      const Command& row = p.commands[i];
      EXPECT_NE(row.handler, nullptr) << row.listing;
      ++table[CommandWordOf(row)];
    }
    if (p.shortGrid != nullptr) {
      EXPECT_EQ(grid, table) << "the /SHORT grid holds each command word of the table once, and nothing else";
      continue;
    }
    // One usage form: the usage screen is the whole listing.
    EXPECT_EQ(p.shortLines, 0);
    RunProgram(program.name, "");
    std::string screen;
    for (int r = 1; r <= pc.Rows(); ++r) screen += Row(r) + "\n";
    for (uint8_t i = 0; i < p.commandCount; ++i) {
      EXPECT_NE(screen.find(Spelled(p.commands[i].listing) + "\n"), std::string::npos)
          << Spelled(p.commands[i].listing);
    }
  }
}

// The dispatcher takes a small letter of the batch line's word as its
// capital and compares it with the listing as it stands: a command word
// written with a small letter in its table could never be found.
TEST_F(ProgramTables, CommandWordsHoldNoSmallLetters) {
  for (const harness::Program& program : harness::Programs()) {
    const Program& p = program.table();
    for (uint8_t i = 0; i < p.commandCount; ++i) {
      for (char c : CommandWordOf(p.commands[i])) EXPECT_FALSE(c >= 'a' && c <= 'z') << p.commands[i].listing;
    }
  }
}

TEST_F(ProgramTables, AWrongCountPrintsTheRowsSyntaxLineAndNothingElse) {
  const std::vector<std::string> vars = pc.MasterVars();
  for (const harness::Program& program : harness::Programs()) {
    const Program& p = program.table();
    for (uint8_t i = 0; i < p.commandCount; ++i) {
      const Command& row = p.commands[i];
      std::vector<int> counts;
      if (row.minWords > 0) counts.push_back(row.minWords - 1);
      if (row.maxWords != kAnyWords) counts.push_back(row.maxWords + 1);
      ASSERT_FALSE(counts.empty()) << row.listing;
      for (int n : counts) {
        std::string tail = CommandWordOf(row) + Words(n);
        SCOPED_TRACE(std::string(program.name) + " " + tail);
        pc.FillScreen(' ', 0x07);
        pc.SetCursor(0, 0);
        pc.speaker.clear();
        sim::RunResult r = RunProgram(program.name, tail);
        EXPECT_TRUE(r.failure.empty()) << r.failure;
        EXPECT_EQ(r.exitCode, 0);
        std::string syntax = row.syntax == nullptr ? Spelled(row.listing)
                             : row.syntax[0] == ' ' ? Spelled(row.listing) + Spelled(row.syntax)
                                                    : Spelled(row.syntax);
        EXPECT_EQ(Row(1), syntax);
        for (int line = 2; line <= 25; ++line) EXPECT_EQ(Row(line), "") << line;
        EXPECT_EQ(pc.CursorRow(), 1);
        EXPECT_EQ(pc.MasterVars(), vars);
        EXPECT_TRUE(pc.speaker.empty());
      }
    }
  }
}

}  // namespace
