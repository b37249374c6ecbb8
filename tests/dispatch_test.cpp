// The dispatcher: the row found by the first word of its listing line,
// the word-count rule with the syntax line, and the rows still to be built.
#include <gtest/gtest.h>

#include <string>

#include "common/program.h"
#include "tests/sim_fixture.h"

namespace {

int Calls;
void CountCall() { ++Calls; }

const Command kRows[] = {
    {CountCall, "BOX x1 y1", nullptr, 2, 2},
    {CountCall, "SBOX x1 y1 z", "BOX x1 y1 z", 3, 3},
    {CountCall, "SAVE", "SAVE does not need any parameters.", 0, 0},
    {CountCall, "ECHO color word1 [word2...]", nullptr, 2, kAnyWords},
    {nullptr, "LATER x", nullptr, 1, 1},
    {CountCall, "SCROLL_LOCK", kNoWords, 0, 0},
    {CountCall, "X[", kNoWords, 0, 0},
};
const Program kTest = {TLV_BANNER("TLVTEST", "Test"), "  Usage:  TLVTEST command", kRows, 7, nullptr, 0};

class Dispatch : public SimTest {
 protected:
  // Row 1 after the run: the syntax line, the banner of the usage screen,
  // or nothing when the handler ran.
  std::string Run(const std::string& tail, int expectCalls) {
    pc.FillScreen(' ', 0x07);
    pc.SetCursor(0, 0);
    Calls = 0;
    sim::RunResult r = pc.Run([] { ::RunProgram(kTest); }, tail);
    EXPECT_EQ(r.exitCode, 0) << r.failure;
    EXPECT_EQ(Calls, expectCalls) << tail;
    return Row(1);
  }
};

TEST_F(Dispatch, WordCountRuleAndSyntaxLines) {
  EXPECT_EQ(Run("box 1 2", 1), "");
  EXPECT_EQ(Run("BOX 1", 0), "BOX x1 y1");
  EXPECT_EQ(Run("BOX 1 2 3", 0), "BOX x1 y1");
  EXPECT_EQ(Run("SBOX 1 2", 0), "BOX x1 y1 z");
  EXPECT_EQ(Run("SAVE", 1), "");
  EXPECT_EQ(Run("SAVE x", 0), "SAVE does not need any parameters.");
  EXPECT_EQ(Run("ECHO 14", 0), "ECHO color word1 [word2...]");
  EXPECT_EQ(Run("ECHO 14 a b c d e f g h i j", 1), "");
}

// Small letters are their capitals anywhere in the word, and only letters:
// a code 20h above a listing's character is not that character.
TEST_F(Dispatch, SmallLettersMatchTheirCapitalsOnly) {
  for (const char* tail : {"Box 1 2", "bOX 1 2", "sbox 1 2 3", "SBoX 1 2 3", "save", "scroll_lock", "x["}) {
    EXPECT_EQ(Run(tail, 1), "") << tail;
  }
  for (const char* tail : {"SCROLL\x7fLOCK", "x{", "X{"}) {
    EXPECT_EQ(Run(tail, 0).rfind("TLVTEST   Test   Version 3.0", 0), 0u) << tail;
  }
}

TEST_F(Dispatch, WholeWordsOnlyAndRowsNotBuiltShowTheUsageScreen) {
  for (const char* tail : {"BO 1 2", "BOXX 1 2", "SAV", "LATER x", "", "/?", "SAVEx"}) {
    EXPECT_EQ(Run(tail, 0).rfind("TLVTEST   Test   Version 3.0", 0), 0u) << tail;
  }
}

}  // namespace
