// ASK and MENU on the simulated PC with scripted keys and mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/prompt_fixture.h"

namespace {

class Ask : public PromptTest {};

// Each word of the tail is a set that one key must match, in either case. With ASK Y N and the
// keys Y Y x N, the first Y meets the first set, the second Y and the x each sound a tone, and N
// ends the run. Only the last set's key is stored.
TEST_F(Ask, StoresTheKeyInCapitalsAfterEachSetInTurn) {
  const uint16_t kUp = Key(0x48);
  struct Case {
    const char* tail;
    std::vector<uint16_t> keys;
    const char* stored;
    int tones;
  } cases[] = {
      {"ASK YN", {'x', 'y'}, "Y", 1},
      {"ASK yn", {'Y'}, "Y", 0},
      {"ask yN", {'n'}, "N", 0},
      {"ASK Y N", {'y', 'n'}, "N", 0},
      {"ASK Y N", {'N', 'Y', 'N'}, "N", 1},
      {"ASK Y N", {'Y', 'Y', 'x', 'N'}, "N", 2},
      {"ASK H", {kUp}, "H", 1},  // 0 first (the tone), then scan code 72, an H
      {"ASK 12 ab", {'3', '2', 'B'}, "B", 1},
      {"ASK ?", {'?'}, "?", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    pc.speaker.clear();
    for (uint16_t k : c.keys) pc.PushKey(k);
    sim::RunResult r = Run(c.tail);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(Var("ASK"), c.stored);
    EXPECT_EQ(Tones(), c.tones);
    // The keys were all queued beforehand, so an empty queue shows that the run read every one.
    EXPECT_EQ(pc.KeysLeft(), 0u);
    EXPECT_EQ(Row(1), std::string(80, '.'));  // nothing written
    // Neither coordinate is negative, so a sum of 0 means both are 0.
    EXPECT_EQ(pc.CursorColumn() + pc.CursorRow(), 0);
  }
}

TEST_F(Ask, TheTonesLastTheirTime) {
  pc.PushText("abcY");
  uint64_t start = pc.NowUs();
  Run("ASK Y");
  EXPECT_EQ(Tones(), 3);
  // Three refused keys at 200 ms of tones each make 600,000 microseconds.
  EXPECT_GE(pc.NowUs() - start, 600000u);
}

TEST_F(Ask, KeysThatRunOutEndTheRunAsAFailureWithNothingStored) {
  pc.PushText("xz");
  sim::RunResult r = Run("ASK YN", true);
  EXPECT_NE(r.failure, "");
  EXPECT_EQ(Var("ASK"), "(unset)");
  EXPECT_EQ(Tones(), 2);
}

TEST_F(Ask, CtrlBreakEndsWithExitCode255AndStoresNothing) {
  pc.PushText("x");
  pc.PushCtrlBreak(1000);
  // Run without mayFail also demands that the break ends the program normally, not as a failure of
  // the model.
  sim::RunResult r = Run("ASK YN");
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_EQ(Var("ASK"), "(unset)");
}

TEST_F(Ask, WithoutCharactersPrintsItsSyntaxLine) {
  sim::RunResult r = Run("ASK");
  EXPECT_EQ(r.exitCode, 0);
  // The syntax line takes 16 columns; the other 64 keep their dots.
  EXPECT_EQ(Row(1), std::string("ASK character(s)") + std::string(64, '.'));
  EXPECT_EQ(Var("ASK"), "(unset)");
}

}  // namespace
