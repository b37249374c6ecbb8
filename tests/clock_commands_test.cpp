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

class ClockRun : public PromptTest {
 protected:
  ClockRun() {
    pc.SetTime(9, 30, 0);
    pc.FillScreen(' ', 0x07);
  }
  // The clock's twelve or thirteen cells from column 67 of row 1.
  std::string Shown() const { return pc.RowText(0).substr(66, 13); }
};

TEST_F(ClockRun, TicksOnceASecondUntilAnAllowedKeyAndKeepsItsCase) {
  // A refused q every second, half-way through it: each tone's first wait
  // sees the clock as it stood.
  std::vector<std::string> seen;
  pc.onWait = [&seen](sim::SimPc& p) {
    if (p.speaker.size() % 3 == 1) seen.push_back(p.RowText(0).substr(66, 13));
  };
  for (int s = 0; s < 4; ++s) pc.PushKey('q', 500000 + 1000000ull * s);
  pc.PushKey('y', 5500000);
  sim::RunResult r = Run("CLOCK 14 yn");
  pc.onWait = nullptr;
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(Var("CLOCK"), "y");
  EXPECT_EQ(Tones(), 4);
  std::vector<std::string> want = {"9:30:00 a.m. ", "9:30:01 a.m. ", "9:30:02 a.m. ", "9:30:03 a.m. "};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(Shown(), "9:30:05 a.m. ");
  for (int c = 66; c < 78; ++c) EXPECT_EQ(pc.AttrAt(c, 0), 14) << c;
  EXPECT_EQ(pc.AttrAt(78, 0), 0x07);
  EXPECT_EQ(Row(2), "");
  EXPECT_EQ(pc.CursorColumn() + pc.CursorRow(), 0);
}

TEST_F(ClockRun, EachSetInTurnAndTheStoredKeyAsTyped) {
  struct Case {
    const char* tail;
    std::vector<uint16_t> keys;
    const char* stored;
    int tones;
  } cases[] = {
      {"CLOCK 14 yn", {'Y'}, "Y", 0},
      {"clock 14 YN", {'n'}, "n", 0},
      {"CLOCK 14 y n", {'n', 'Y', 'N'}, "N", 1},
      {"CLOCK 30 y n", {'y', 'n'}, "n", 0},
      // Up reads as 0 and then as 72, an H: both refused at once, without
      // waiting for another key.
      {"CLOCK 14 yn", {0x4800, 'y'}, "y", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    pc.speaker.clear();
    for (uint16_t k : c.keys) pc.PushKey(k, 3000000);
    uint64_t start = pc.NowUs();
    Run(c.tail);
    EXPECT_EQ(Var("CLOCK"), c.stored);
    EXPECT_EQ(Tones(), c.tones);
    // The tones come at once, not at a later key's time.
    if (c.tones > 0) {
      EXPECT_LT(pc.speaker.back().atUs - start, 3500000u);
    }
  }
}

TEST_F(ClockRun, ShowsAtLeastOnceWhenTheKeyWasTypedAhead) {
  pc.PushKey('y');
  Run("CLOCK $1F y");
  EXPECT_EQ(Shown(), "9:30:00 a.m. ");
  EXPECT_EQ(pc.AttrAt(66, 0), 0x1F);
}

TEST_F(ClockRun, AtMidnightTheShorterTextLeavesTheOldLastCharacter) {
  pc.SetTime(23, 59, 58);
  pc.PushKey('y', 3100000);  // the key's time counts on past midnight
  Run("CLOCK 14 y");
  EXPECT_EQ(Shown(), "0:00:01 a.m..");
}

class DateRun : public PromptTest {
 protected:
  DateRun() { pc.FillScreen(' ', 0x07); }
};

TEST_F(DateRun, WritesTodayThroughTheConsoleAndLeavesTheCursorAfterIt) {
  struct Case {
    int year, month, day;
    const char* tail;
    int row;
    const char* text;
    uint8_t attr;
  } cases[] = {
      {2026, 12, 20, "DATE 1 25 15", 25, "Sunday December 20, 2026", 0x0F},
      {1997, 1, 1, "date 10 3 $1E", 3, "         Wednesday January 1, 1997", 0x1E},
      {1997, 3, 7, "DATE 5 1 -1", 1, "    Friday March 7, 1997", 0xFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    pc.FillScreen(' ', 0x07);
    pc.SetDate(c.year, c.month, c.day);
    Run(c.tail);
    EXPECT_EQ(Row(c.row), c.text);
    int end = int(std::string(c.text).size());
    EXPECT_EQ(pc.AttrAt(end - 1, c.row - 1), c.attr);
    EXPECT_EQ(pc.AttrAt(end, c.row - 1), 0x07);
    EXPECT_EQ(pc.CursorColumn(), end);
    EXPECT_EQ(pc.CursorRow(), c.row - 1);
  }
}

}  // namespace
