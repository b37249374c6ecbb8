// TLVSYS's sound, delay and break commands, in virtual time.
#include <gtest/gtest.h>

#include "tests/system_fixture.h"

namespace {

using SystemSound = SystemTest;

TEST_F(SystemSound, SoundPlaysForTheDurationThenStops) {
  // hz is what the timer really plays: its clock of about 1193180 Hz divided by a whole 16-bit
  // divisor. For 1440 that is 828, which gives 1441 Hz. At 18 Hz the divisor would be 66287, too
  // large for 16 bits, so nothing sounds; 19 Hz still fits.
  struct Case {
    const char* tail;
    uint32_t hz;  // 0: silent
    uint64_t ms;
  } cases[] = {
      {"SOUND 440 500", 440, 500}, {"SOUND 440 0", 440, 0},        {"SOUND 10 500", 0, 500}, {"SOUND 18 20", 0, 20},
      {"SOUND 19 20", 19, 20},     {"SOUND 66976 250", 1441, 250},  // low 16 bits: 1440 Hz, divisor 828
      {"SOUND $FFFF 1", 66287, 1},  // divisor 18    {"SOUND 1000 65536", 1000, 0}, // 65536 ms is 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    pc.speaker.clear();
    uint64_t before = pc.NowUs();
    Sys(c.tail);
    // Checked before the silent cases are left, as they wait out their duration too.
    EXPECT_EQ(pc.NowUs() - before, c.ms * 1000);
    if (c.hz == 0) {
      EXPECT_TRUE(pc.speaker.empty());
      continue;
    }
    ASSERT_EQ(pc.speaker.size(), 2u);
    EXPECT_TRUE(pc.speaker[0].on);
    EXPECT_EQ(pc.speaker[0].hz, c.hz);
    EXPECT_FALSE(pc.speaker[1].on);
    EXPECT_EQ(pc.speaker[1].atUs - pc.speaker[0].atUs, c.ms * 1000);
  }
}

TEST_F(SystemSound, DelayWaitsWholeSeconds) {
  // Seconds are a signed 16-bit number, and a negative one does not wait: 65535 is -1, while 65537
  // wraps to 1. A second word is ignored.
  struct Case {
    const char* tail;
    uint64_t ms;
  } cases[] = {
      {"DELAY 2", 2000},         {"DELAY 0", 0},     {"DELAY 120", 120000}, {"DELAY 2 7", 2000},
      {"DELAY -5", 0},           {"DELAY 65535", 0}, {"DELAY 65537", 1000},  // low 16 bits, signed
      {"DELAY 32767", 32767000},                                             // more than one minute: several waits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    uint64_t before = pc.NowUs();
    EXPECT_EQ(Sys(c.tail).exitCode, 0);
    EXPECT_EQ(pc.NowUs() - before, c.ms * 1000);
    EXPECT_EQ(Row(1), "");
  }
}

TEST_F(SystemSound, BeepRingsTheBiosBellAndLeavesTheCursor) {
  pc.SetCursor(7, 3);
  // Sys would move the cursor to the top left and hide whether BEEP left it alone.
  SysHere("BEEP");
  EXPECT_EQ(pc.beeps, 1);
  EXPECT_EQ(pc.CursorColumn(), 7);
  EXPECT_EQ(pc.CursorRow(), 3);
  EXPECT_EQ(Row(4), "");
}

// BREAK changes the run's own flag only; DOS's setting is left as it was.
TEST_F(SystemSound, BreakLeavesDosItsOwnSetting) {
  // Both settings are tried, since BREAK ON could not be seen to change a setting already on.
  for (bool dos : {false, true}) {
    for (const char* tail : {"BREAK ON", "break on", "BREAK On", "BREAK OFF", "BREAK off"}) {
      SCOPED_TRACE(tail);
      pc.dosBreakChecking = dos;
      EXPECT_EQ(Sys(tail).exitCode, 0);
      EXPECT_EQ(Row(1), "");
      EXPECT_EQ(pc.dosBreakChecking, dos);
    }
  }
}

}  // namespace
