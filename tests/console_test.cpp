#include "toolkit/console.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/pc.h"
#include "tests/sim_fixture.h"
#include "tests/text_helpers.h"

namespace {

class Console : public SimTest {};

TEST_F(Console, WrapsPastColumn80) {
  RunCore([] { ConsoleWrite(T(std::string(78, '-') + "abcdefg")); });
  EXPECT_EQ(Row(1), std::string(78, '-') + "ab");
  EXPECT_EQ(Row(2), "cdefg");
  EXPECT_EQ(pc.CursorColumn(), 5);
  EXPECT_EQ(pc.CursorRow(), 1);
}

TEST_F(Console, ScrollsAtTheBottomWithANewRowInTheConsoleColour) {
  pc.FillScreen('x', 0x07);
  pc.Poke(0xB800, 24 * 160 + 1, 0x2F);  // the cell under the cursor: colour 2Fh
  pc.SetCursor(0, 24);
  RunCore([] {
    ConsoleWriteZ("A");
    ConsoleLineEnd();
    ConsoleWriteZ("B");
  });
  EXPECT_EQ(Row(23), std::string(80, 'x'));
  EXPECT_EQ(Row(24), "A" + std::string(79, 'x'));
  EXPECT_EQ(Row(25), "B");
  EXPECT_EQ(pc.AttrAt(0, 23), 0x2F);
  EXPECT_EQ(pc.AttrAt(79, 24), 0x2F);  // the blank row scrolled in
  EXPECT_EQ(pc.AttrAt(79, 23), 0x07);
  EXPECT_EQ(pc.CursorRow(), 24);
}

TEST_F(Console, ControlCharacters) {
  RunCore([] {
    ConsoleWriteZ(
        "ab\x08"
        "c\x07\rZ\x08\x08");
  });
  EXPECT_EQ(Row(1), "Zc");
  EXPECT_EQ(pc.CursorColumn(), 0);  // backspace stops in column 1
  EXPECT_EQ(pc.beeps, 1);
}

TEST_F(Console, CursorToIgnoresPositionsOutsideTheWindow) {
  uint8_t after[6][2] = {};
  RunCore([&] {
    const uint8_t moves[6][2] = {{80, 25}, {81, 1}, {1, 26}, {0, 5}, {5, 0}, {7, 3}};
    for (int i = 0; i < 6; ++i) {
      CursorTo(moves[i][0], moves[i][1]);
      after[i][0] = CursorColumn();
      after[i][1] = CursorRow();
    }
  });
  const uint8_t expected[6][2] = {{80, 25}, {80, 25}, {80, 25}, {80, 25}, {80, 25}, {7, 3}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(after[i][0], expected[i][0]) << i;
    EXPECT_EQ(after[i][1], expected[i][1]) << i;
  }
}

TEST_F(Console, ColourOperations) {
  pc.FillScreen(' ', 0x9E);  // blink set under the cursor: the console drops it
  uint8_t seen[4] = {};
  RunCore([&] {
    seen[0] = ConsoleColor();
    SetForeground(3);
    seen[1] = ConsoleColor();
    SetForeground(17);  // above 15: low four bits of n, and blink
    seen[2] = ConsoleColor();
    SetConsoleColor(0xCF);
    SetForeground(2);
    seen[3] = ConsoleColor();
  });
  EXPECT_EQ(seen[0], 0x1E);
  EXPECT_EQ(seen[1], 0x13);
  EXPECT_EQ(seen[2], 0x91);
  EXPECT_EQ(seen[3], 0x42);
}

TEST_F(Console, ExtendedKeyReadsAsZeroThenScanCode) {
  pc.PushKey(0x4800);  // Up
  pc.PushKey(0x1E61);  // a
  pc.PushKey(0x0000);  // the word Ctrl-Break leaves in the buffer
  char keys[4] = {};
  RunCore([&] {
    for (char& k : keys) k = ConsoleReadKey();
  });
  EXPECT_EQ(keys[0], 0);
  EXPECT_EQ(keys[1], 0x48);
  EXPECT_EQ(keys[2], 'a');
  EXPECT_EQ(keys[3], 3);
}

// The scan code left after an extended key's 0 is waiting too: a loop that
// runs until a key waits must not stall on it.
TEST_F(Console, KeyWaitingSeesTheScanCodeAfterTheZero) {
  pc.PushKey(0x4800);
  bool waiting[3] = {};
  RunCore([&] {
    waiting[0] = ConsoleKeyWaiting();
    ConsoleReadKey();
    waiting[1] = ConsoleKeyWaiting();
    ConsoleReadKey();
    waiting[2] = ConsoleKeyWaiting();
  });
  EXPECT_TRUE(waiting[0]);
  EXPECT_TRUE(waiting[1]);
  EXPECT_FALSE(waiting[2]);
}

// The keys are pressed after the start-up has taken the Ctrl-Break vector:
// one pressed before goes to whatever handler was there.
TEST_F(Console, CtrlBreakEndsTheRunAtTheNextWrite) {
  bool reachedAfter = false;
  sim::RunResult r = RunCore([&] {
    pc.PushKey(0x1E61);
    pc.PushCtrlBreak();
    pc.PushKey(0x3062, 1000);  // typed after the break, must survive it
    ConsoleWriteZ("one");
    reachedAfter = true;
  });
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_FALSE(reachedAfter);
  EXPECT_TRUE(r.breakVectorRestored);
  EXPECT_EQ(Row(1), "^C");
  EXPECT_EQ(pc.CursorRow(), 1);
  EXPECT_EQ(pc.PeekW(bda::kSeg, bda::kKbdHead), pc.PeekW(bda::kSeg, bda::kKbdTail));
  EXPECT_EQ(pc.KeysLeft(), 1u);
}

// A break seen while checking is off is used up: it does not end the run
// when checking comes back on.
TEST_F(Console, CtrlBreakIgnoredWhileCheckingIsOff) {
  sim::RunResult r = RunCore([&] {
    SetBreakChecking(false);
    pc.PushCtrlBreak();
    ConsoleWriteZ("still ");
    SetBreakChecking(true);
    ConsoleWriteZ("here");
  });
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(Row(1), "still here");
}

TEST_F(Console, GraphicsModeIsReplacedByColourText) {
  pc.SetMode(0x13);
  RunCore([] { ConsoleWriteZ("hi"); });
  EXPECT_EQ(pc.Peek(bda::kSeg, bda::kVideoMode), 3);
  EXPECT_EQ(Row(1), "hi");
  EXPECT_EQ(pc.AttrAt(0, 0), 0x07);
}

TEST_F(Console, FortyColumnModeWrapsAfterColumn40) {
  pc.SetMode(1);
  RunCore([] { ConsoleWriteZ("0123456789012345678901234567890123456789AB"); });
  EXPECT_EQ(pc.Columns(), 40);
  EXPECT_EQ(pc.RowText(1).substr(0, 2), "AB");
  EXPECT_EQ(pc.CursorRow(), 1);
  EXPECT_EQ(pc.CursorColumn(), 2);
}

}  // namespace
