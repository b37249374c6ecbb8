// CLOCK, COUNT and DATE on the simulated PC, in virtual time: a count of a
// hundred seconds takes milliseconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/prompt_fixture.h"

namespace {

class Count : public PromptTest {
 protected:
  // Columns 10 to 12 of row 5 at every wait of the run.
  std::vector<std::string> Frames(const std::string& tail) {
    std::vector<std::string> frames;
    pc.onWait = [&frames](sim::SimPc& p) { frames.push_back(p.RowText(4).substr(9, 3)); };
    start = pc.NowUs();
    sim::RunResult r = Run(tail);
    pc.onWait = nullptr;
    EXPECT_EQ(r.exitCode, 0);
    return frames;
  }
  uint64_t start = 0;
};

TEST_F(Count, ForwardOneValueASecondWithABlankBelowTen) {
  std::vector<std::string> frames = Frames("COUNT 10 5 14 12 F");
  std::vector<std::string> want = {" 1.", " 2.", " 3.", " 4.", " 5.", " 6.", " 7.", " 8.", " 9.", "10.", "11.", "12."};
  EXPECT_EQ(frames, want);
  EXPECT_EQ(pc.NowUs() - start, 12000000u);
  EXPECT_EQ(pc.AttrAt(9, 4), 14);
  EXPECT_EQ(pc.AttrAt(10, 4), 14);
  EXPECT_EQ(pc.AttrAt(11, 4), 0x07);
  EXPECT_EQ(pc.CursorColumn(), 11);  // just after the last value
  EXPECT_EQ(pc.CursorRow(), 4);
}

TEST_F(Count, BackwardLeavesTheStaleDigitOfTheWiderValue) {
  std::vector<std::string> frames = Frames("COUNT 10 5 $1F 100 B");
  ASSERT_EQ(frames.size(), 100u);
  EXPECT_EQ(frames[0], "100");
  EXPECT_EQ(frames[1], "990");   // 99 covers two of the three columns
  EXPECT_EQ(frames[90], "100");  // 10
  EXPECT_EQ(frames[91], " 90");  // 9: the blank covers the first column only
  EXPECT_EQ(frames[99], " 10");
  EXPECT_EQ(pc.AttrAt(11, 4), 0x1F);
  EXPECT_EQ(pc.NowUs() - start, 100000000u);
}

TEST_F(Count, ZeroShowsNothingAndEndsAtOnce) {
  EXPECT_TRUE(Frames("COUNT 10 5 14 0 F").empty());
  EXPECT_EQ(pc.NowUs(), start);
  EXPECT_EQ(Row(5), std::string(80, '.'));
  EXPECT_EQ(pc.CursorColumn() + pc.CursorRow(), 0);
}

TEST_F(Count, WritesThroughTheConsoleWhichScrollsPastTheLastCell) {
  Run("COUNT 79 25 $4E 1 f");
  EXPECT_EQ(pc.RowText(23).substr(78), " 1");
  EXPECT_EQ(pc.AttrAt(79, 23), 0x4E);
  EXPECT_EQ(Row(25), "");  // the new bottom row, blank in the counter's colour
  EXPECT_EQ(pc.AttrAt(0, 24), 0x4E);
  EXPECT_EQ(pc.CursorColumn(), 0);
  EXPECT_EQ(pc.CursorRow(), 24);
}

}  // namespace
