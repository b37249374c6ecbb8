/*
 * Checks the texts of the clock and the date, the cells and colours that showing the time leaves
 * on the simulated screen, and the length of delays and tones in virtual time. Each body runs
 * inside RunCore, with the simulated PC's time and date set before the toolkit is called. Texts
 * and settings are copied out to locals, while screen, cursor and speaker records are read from
 * the PC itself once the run is over.
 */
#include "toolkit/clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sim_fixture.h"
#include "tests/text_helpers.h"
#include "toolkit/speaker.h"
#include "toolkit/timing.h"

namespace {

class Clock : public SimTest {};

// Midnight shows as hour 0 but noon as 12. A morning hour below ten has no leading blank, so its
// text is 12 characters long; an afternoon hour gets one, which keeps it at 13.
TEST_F(Clock, TimeText) {
  const struct {
    int h, m, s;
    const char* text;
  } cases[] = {
      {0, 5, 9, "0:05:09 a.m."},     {0, 0, 0, "0:00:00 a.m."},     {9, 30, 0, "9:30:00 a.m."},
      {10, 0, 0, "10:00:00 a.m."},   {11, 59, 59, "11:59:59 a.m."}, {12, 0, 0, "12:00:00 p.m."},
      {12, 59, 59, "12:59:59 p.m."}, {13, 15, 20, " 1:15:20 p.m."}, {21, 0, 1, " 9:00:01 p.m."},
      {22, 10, 0, "10:10:00 p.m."},  {23, 59, 59, "11:59:59 p.m."},
  };
  std::vector<std::string> got;
  RunCore([&] {
    for (const auto& c : cases) {
      pc.SetTime(c.h, c.m, c.s);
      got.push_back(S(TimeText()));
    }
  });
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], cases[i].text);
}

TEST_F(Clock, DateText) {
  std::string first, second;
  RunCore([&] {
    pc.SetDate(1997, 1, 1);
    first = S(DateText());
    pc.SetDate(2026, 9, 30);
    second = S(DateText());
  });
  EXPECT_EQ(first, "Wednesday January 1, 1997");
  EXPECT_EQ(second, "Wednesday September 30, 2026");
}

TEST_F(Clock, ShowTimeAtMidnightLeavesTheOldLastCharacter) {
  pc.FillScreen('-', 0x07);
  pc.SetCursor(4, 9);
  pc.SetTime(23, 59, 59);
  std::string before;
  RunCore([&] {
    ShowTime();
    before = pc.RowText(0).substr(60);
    pc.Advance(1000000);
    ShowTime();
  });
  EXPECT_EQ(before, "------11:59:59 p.m.-");
  // The midnight text is one character shorter and covers cells 66 to 77, so cell 78 still holds
  // the full stop that ended "11:59:59 p.m.".
  EXPECT_EQ(pc.RowText(0).substr(60), "------0:00:00 a.m..-");
  EXPECT_EQ(pc.AttrAt(65, 0), 0x07);
  // Cell 78 belongs to the loop too: the second text never reaches it, and it keeps the colour of
  // the first.
  for (int c = 66; c < 79; ++c) EXPECT_EQ(pc.AttrAt(c, 0), 0x0F) << c;
  EXPECT_EQ(pc.AttrAt(79, 0), 0x07);
  EXPECT_EQ(pc.RowText(1), std::string(80, '-'));
  EXPECT_EQ(pc.CursorColumn(), 4);
  EXPECT_EQ(pc.CursorRow(), 9);
}

// The settings belong to one run: a foreground set in one run is back to
// its start value in the next.
TEST_F(Clock, SettingsAreSetAtEveryStart) {
  pc.SetTime(9, 30, 0);
  ClockSettings seen[2] = {};
  RunCore([&] {
    seen[0] = ClockDisplay;
    ClockDisplay.foreground = 30;  // as CLOCK 30 does; the background stays 0
    ShowTime();
  });
  RunCore([&] { seen[1] = ClockDisplay; });
  EXPECT_EQ(pc.RowText(0).substr(66, 12), "9:30:00 a.m.");
  // 30 is 1Eh, so a foreground above 15 spills into the background bits: 14 on 1, although the
  // background setting is 0.
  EXPECT_EQ(pc.AttrAt(66, 0), 30);
  for (const ClockSettings& s : seen) {
    EXPECT_EQ(s.column, 67);
    EXPECT_EQ(s.row, 1);
    EXPECT_EQ(s.foreground, 15);
    EXPECT_EQ(s.background, 0);
  }
}

class Timing : public SimTest {};

TEST_F(Timing, DelayMsMovesTheClockByItsArgument) {
  const uint16_t waits[] = {1000, 0, 1, 65535};
  std::vector<uint64_t> took;
  RunCore([&] {
    for (uint16_t ms : waits) {
      uint64_t start = pc.NowUs();
      DelayMs(ms);
      took.push_back(pc.NowUs() - start);
    }
  });
  ASSERT_EQ(took.size(), 4u);
  for (size_t i = 0; i < took.size(); ++i) EXPECT_EQ(took[i], waits[i] * 1000ull) << waits[i];
}

// The error tone's shape: a tone, a second tone while the first still
// sounds, then silence; frequencies up to 18 Hz change nothing.
TEST_F(Timing, SpeakerRecordsTonesAndChanges) {
  uint64_t start = 0;
  RunCore([&] {
    start = pc.NowUs();
    SpeakerOn(834);
    DelayMs(100);
    SpeakerOn(800);
    DelayMs(100);
    SpeakerOff();
    SpeakerOn(18);
    DelayMs(50);
    SpeakerOff();
  });
  // Six speaker calls leave three records: SpeakerOn(18) adds none, and the last SpeakerOff finds
  // the speaker already silent.
  ASSERT_EQ(pc.speaker.size(), 3u);
  EXPECT_TRUE(pc.speaker[0].on);
  EXPECT_EQ(pc.speaker[0].hz, 834u);
  EXPECT_EQ(pc.speaker[0].atUs, start);
  EXPECT_TRUE(pc.speaker[1].on);
  EXPECT_EQ(pc.speaker[1].hz, 800u);
  EXPECT_EQ(pc.speaker[1].atUs, start + 100000);
  EXPECT_FALSE(pc.speaker[2].on);
  EXPECT_EQ(pc.speaker[2].atUs, start + 200000);
}

}  // namespace
