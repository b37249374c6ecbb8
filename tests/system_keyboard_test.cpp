// TLVSYS's keyboard commands: lock flags, the type-ahead buffer, INKEY,
// the spinner and the line input.
#include <gtest/gtest.h>

#include <string>

#include "platform/pc.h"
#include "tests/system_fixture.h"

namespace {

using SystemKeyboard = SystemTest;

uint16_t Key(char c) { return uint16_t(uint8_t(c)); }

TEST_F(SystemKeyboard, LockWordsSetOrClearOneBitAndLeaveTheRest) {
  struct Case {
    const char* tail;
    uint8_t before;
    uint8_t after;
  } cases[] = {
      {"CAPSLOCK ON", 0x00, 0x40},  {"capslock on", 0x03, 0x43},    {"CAPSLOCK On", 0x40, 0x40},
      {"CAPSLOCK OFF", 0x7F, 0x3F}, {"NUMLOCK ON", 0x50, 0x70},     {"NUMLOCK OFF", 0xFF, 0xDF},
      {"numlock off", 0x10, 0x10},  {"SCROLL_LOCK ON", 0x60, 0x70}, {"Scroll_Lock oFF", 0x70, 0x60},
      {"CAPSLOCK 1", 0x00, 0x00},  // refused: nothing changes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    pc.SetKbdFlags(c.before);
    pc.Poke(bda::kSeg, bda::kKbdFlags + 1, 0x5A);  // keys held down: never touched
    Sys(c.tail);
    EXPECT_EQ(pc.Peek(bda::kSeg, bda::kKbdFlags), c.after);
    EXPECT_EQ(pc.Peek(bda::kSeg, bda::kKbdFlags + 1), 0x5A);
  }
  EXPECT_EQ(Row(1), "CAPSLOCK needs as ON or OFF as parameter.");
}

TEST_F(SystemKeyboard, ClearBufferDropsWhatWasTypedAhead) {
  pc.PushText("abc");
  RunCore([] {});  // a run that reads nothing leaves the three keys in the ring
  ASSERT_NE(pc.PeekW(bda::kSeg, bda::kKbdHead), pc.PeekW(bda::kSeg, bda::kKbdTail));
  uint16_t tail = pc.PeekW(bda::kSeg, bda::kKbdTail);
  Sys("CLEARBUFFER");
  EXPECT_EQ(pc.PeekW(bda::kSeg, bda::kKbdHead), tail);
  EXPECT_EQ(pc.PeekW(bda::kSeg, bda::kKbdTail), tail);
  // The next program that reads a key waits for a new one.
  sim::RunResult r = RunProgram("TLVSYS", "INKEY");
  EXPECT_FALSE(r.failure.empty());
}

TEST_F(SystemKeyboard, InkeyTakesOneKeyAndShowsNothing) {
  for (uint16_t key : {Key('x'), uint16_t(0x4800)}) {  // a character, and Up
    SCOPED_TRACE(key);
    pc.PushKey(key);
    pc.PushKey(Key('y'));
    sim::RunResult r = Sys("INKEY");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(Row(1), "");
    EXPECT_EQ(pc.CursorColumn() + pc.CursorRow(), 0);
    // The second key is still there for the next program.
    EXPECT_EQ(pc.PeekW(bda::kSeg, pc.PeekW(bda::kSeg, bda::kKbdHead)), Key('y'));
    EXPECT_EQ(pc.KeysLeft(), 0u);
    Sys("CLEARBUFFER");
  }
}

TEST_F(SystemKeyboard, InkeyWaitsForTheKey) {
  pc.PushKey(Key('q'), 3000000);
  uint64_t before = pc.NowUs();
  Sys("INKEY");
  EXPECT_EQ(pc.NowUs() - before, 3000000u);
}

// The frames in order, 100 ms each, at the given cell in the given colour;
// a key pressed meanwhile is noticed after the fourth.
TEST_F(SystemKeyboard, KeyradTurnsBothWays) {
  struct Case {
    const char* tail;
    const char* frames;
  } cases[] = {{"KEYRAD 10 5 14 L", "\\-/|"}, {"KEYRAD 10 5 $1E r", "\\|/-"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    std::string seen;
    pc.onWait = [&](sim::SimPc& p) { seen += char(p.CharAt(9, 4)); };
    pc.PushKey(Key(' '), 150000);  // during the second frame
    uint64_t before = pc.NowUs();
    Sys(c.tail);
    pc.onWait = nullptr;
    EXPECT_EQ(seen, c.frames);
    EXPECT_EQ(pc.NowUs() - before, 400000u);
    EXPECT_EQ(pc.CharAt(9, 4), uint8_t(c.frames[3]));
    EXPECT_EQ(pc.AttrAt(9, 4) & 0x0F, 14);
    EXPECT_EQ(pc.CursorColumn(), 10);  // just right of the last frame
    EXPECT_EQ(pc.CursorRow(), 4);
    EXPECT_EQ(pc.RowText(4).substr(0, 9), std::string(9, ' '));
    EXPECT_EQ(pc.RowText(4).substr(10), std::string(70, ' '));
    EXPECT_EQ(pc.PeekW(bda::kSeg, bda::kKbdHead), pc.PeekW(bda::kSeg, bda::kKbdTail));
  }
}

TEST_F(SystemKeyboard, KeyradGoesOnUntilAKeyComes) {
  int frames = 0;
  pc.onWait = [&](sim::SimPc&) { ++frames; };
  pc.PushKey(Key('k'), 1050000);
  Sys("KEYRAD 1 1 7 L");
  EXPECT_EQ(frames, 12);  // three rounds: the key came during the eleventh frame
}

TEST_F(SystemKeyboard, KeyradAtTheLastCellLeavesATrailUpColumn80) {
  pc.PushKey(Key(' '), 750000);  // two rounds of four frames
  Sys("KEYRAD 80 25 14 R");
  // Each frame moves the cursor past the end of the screen, which scrolls:
  // the eight frames stand on rows 17 to 24, the bottom row is new.
  const char order[] = "\\|/-\\|/-";
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(pc.CharAt(79, 16 + i), uint8_t(order[i])) << i;
    EXPECT_EQ(pc.AttrAt(79, 16 + i), 14) << i;
  }
  EXPECT_EQ(pc.CharAt(79, 15), ' ');
  EXPECT_EQ(Row(25), "");
  EXPECT_EQ(pc.CursorColumn(), 0);
  EXPECT_EQ(pc.CursorRow(), 24);
}

TEST_F(SystemKeyboard, KeyradUsesTheLowEightBitsOfX) {
  pc.PushKey(Key(' '));
  Sys("KEYRAD 257 3 7 L");
  EXPECT_EQ(pc.CharAt(0, 2), '|');
  EXPECT_EQ(Row(3), "|");
}

// In 40 columns a column above 40 lies outside the window: the frames run
// on from wherever the cursor is.
TEST_F(SystemKeyboard, KeyradOutsideTheWindowWritesAtTheRunningCursor) {
  pc.SetMode(1);
  pc.SetCursor(3, 2);
  pc.PushKey(Key(' '));
  SysHere("KEYRAD 60 5 7 R");
  EXPECT_EQ(pc.RowText(2).substr(0, 8), "   \\|/- ");
}

TEST_F(SystemKeyboard, LineInPromptsInItsColourAndStoresTheLineWithItsCase) {
  pc.PushText("John Smith\r");
  Sys("LINEIN 30 What   is your name?");
  EXPECT_EQ(Row(1), "What is your name? John Smith");
  EXPECT_EQ(pc.AttrAt(0, 0), 30);
  EXPECT_EQ(pc.AttrAt(19, 0), 30);   // the echo too
  EXPECT_EQ(pc.CharAt(18, 0), ' ');  // the prompt ends in a blank
  EXPECT_EQ(pc.CursorRow(), 1);
  EXPECT_EQ(pc.CursorColumn(), 0);
  EXPECT_EQ(Var("LINEIN"), "John Smith");
}

TEST_F(SystemKeyboard, LineInEditingKeys) {
  struct Case {
    std::string typed;
    const char* line;
  } cases[] = {
      {"abc\bd\r", "abd"},
      {"abc\x13\x13x\r", "ax"},
      {"\b\x13yes\r", "yes"},  // nothing to take back at first
      {"abc\x1b"
       "de\r",
       "de"},
      {"a\tb\x07\x02"
       "c\r",
       "abc"},  // other control characters do nothing
      {"abc\x01OK\r", "OK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    pc.PushText(c.typed);
    Sys("LINEIN 7 Say:");
    EXPECT_EQ(Row(1), std::string("Say: ") + c.line);
    EXPECT_EQ(Var("LINEIN"), c.line);
  }
  // An empty line hands an empty value on: the variable goes.
  pc.PushText("abc\x01\r");
  Sys("LINEIN 7 Say:");
  EXPECT_EQ(Row(1), "Say:");
  EXPECT_EQ(Var("LINEIN"), "(unset)");
}

TEST_F(SystemKeyboard, LineInIgnoresCursorAndFunctionKeys) {
  for (uint16_t key : {0x4B00, 0x3B00, 0x5300, 0x8500}) pc.PushKey(key);  // Left, F1, Del, F11
  pc.PushText("ok\r");
  Sys("LINEIN 7 ?");
  EXPECT_EQ(Var("LINEIN"), "ok");
  EXPECT_EQ(Row(1), "? ok");
}

TEST_F(SystemKeyboard, LineInKeepsAtMost126Characters) {
  std::string typed;
  for (int i = 0; i < 130; ++i) typed += char('A' + i % 26);
  pc.PushText(typed + "\r");
  Sys("LINEIN 7 >");
  EXPECT_EQ(Var("LINEIN"), typed.substr(0, 126));
  // "> " and 126 characters: 78 of them on row 1, 48 on row 2.
  EXPECT_EQ(Row(1), "> " + typed.substr(0, 78));
  EXPECT_EQ(Row(2), typed.substr(78, 48));
  EXPECT_EQ(Row(3), "");
  EXPECT_EQ(pc.CursorRow(), 2);
}

// Taking characters back across a wrapped row clears them where they stand.
TEST_F(SystemKeyboard, LineInErasesAcrossTheRowEnd) {
  std::string typed(80, 'x');
  pc.PushText(typed + "\x13\x13\x13" + "\r");
  Sys("LINEIN 7 >");
  EXPECT_EQ(Row(1), "> " + std::string(77, 'x'));
  EXPECT_EQ(Row(2), "");
  EXPECT_EQ(Var("LINEIN"), std::string(77, 'x'));
}

TEST_F(SystemKeyboard, LineInThatCannotBeStoredIsDropped) {
  pc.PushText("a=b\r");
  Sys("LINEIN 7 Pair:");
  EXPECT_EQ(Var("LINEIN"), "(unset)");
  EXPECT_EQ(Row(1), "Pair: a=b");
}

TEST_F(SystemKeyboard, CtrlBreakAtTheLineInputEndsTheRunWithNothingStored) {
  pc.PushText("ab");
  pc.PushCtrlBreak(1000);
  sim::RunResult r = Sys("LINEIN 7 Name:");
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_EQ(Var("LINEIN"), "(unset)");
}

}  // namespace
