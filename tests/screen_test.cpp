/*
 * Checks the functions that write straight into the simulated PC's text screen: how they place
 * characters and attributes, where they stop at its edges, and how the sliding text is timed and
 * clicked. Drawing calls go through RunCore, and the cells are then read back from the simulated
 * PC. The toolkit counts columns and rows from 1 and the simulated PC from 0, so row 3 of a call
 * is RowText(2) in a check. The fixture first fills the screen with dots in 0x07, which makes a
 * stray write visible.
 */
#include "toolkit/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sim_fixture.h"
#include "tests/text_helpers.h"

namespace {

TEST(DirectWrites, ComposeAttr) {
  EXPECT_EQ(ComposeAttr(14, 1), 0x1E);
  EXPECT_EQ(ComposeAttr(15, 1), 0x1F);
  EXPECT_EQ(ComposeAttr(7, 0), 0x07);
  EXPECT_EQ(ComposeAttr(0, 8), 0x80);   // background 8 is the blink bit
  EXPECT_EQ(ComposeAttr(17, 0), 0x11);  // a foreground above 15 mixes in
  EXPECT_EQ(ComposeAttr(255, 255), 0xFF);
}

// A length above 80 is not cut to 80 but falls back to a single character.
TEST(DirectWrites, CharRun) {
  EXPECT_EQ(CharRun(0, '*').len, 0);
  EXPECT_EQ(CharRun(1, '*').len, 1);
  EXPECT_EQ(CharRun(80, '*').len, 80);
  EXPECT_EQ(CharRun(81, '*').len, 1);
  EXPECT_EQ(CharRun(255, '*').len, 1);
  EXPECT_EQ(CharRun(3, '*').ch[2], '*');
}

class Direct : public SimTest {
 protected:
  Direct() { pc.FillScreen('.', 0x07); }
};

TEST_F(Direct, PutTextRunsOnIntoTheNextRowAndLeavesTheCursor) {
  pc.SetCursor(4, 9);
  RunCore([] { PutText(78, 3, 0x1E, T("Hello")); });
  // Column 78 is index 77, so three letters fit in the row and "lo" goes on below. The slice
  // starts one cell early to show the dot before the text untouched.
  EXPECT_EQ(pc.RowText(2).substr(76), ".Hel");
  EXPECT_EQ(pc.RowText(3).substr(0, 3), "lo.");
  EXPECT_EQ(pc.AttrAt(77, 2), 0x1E);
  EXPECT_EQ(pc.AttrAt(1, 3), 0x1E);
  EXPECT_EQ(pc.AttrAt(2, 3), 0x07);
  EXPECT_EQ(pc.CursorColumn(), 4);
  EXPECT_EQ(pc.CursorRow(), 9);
}

TEST_F(Direct, CellsPastTheVisibleScreenAreNotWritten) {
  // The visible page is 80 * 25 * 2 = 4000 bytes. The bytes after it get a marker, so that a write
  // running past row 25 shows.
  for (uint16_t off = 4000; off < 4200; ++off) pc.Poke(0xB800, off, 0xA5);
  RunCore([] {
    PutText(78, 25, 0x4F, T("ABCDE"));
    PutChars(80, 25, T("XY"));
    PutText(1, 26, 0x4F, T("Z"));
    PutText(1, 0, 0x4F, T("Z"));  // row 0 lies below the start: not visible either
  });
  // ABC fills columns 78 to 80 and DE is dropped. Then X replaces the C and Y is dropped.
  EXPECT_EQ(pc.RowText(24).substr(77), "ABX");
  for (uint16_t off = 4000; off < 4200; ++off) ASSERT_EQ(pc.Peek(0xB800, off), 0xA5) << off;
  // Row 0 would start at -160, which is 0xFF60 in a 16-bit offset, so the segment's top is checked
  // too. The loop ends when `off` wraps from 0xFFFF to 0.
  for (uint16_t off = 0xFF00; off != 0; ++off) ASSERT_EQ(pc.Peek(0xB800, off), 0) << off;
}

TEST_F(Direct, PutCharsKeepsTheAttributes) {
  // Each cell is a character byte followed by its attribute byte, so offset 1 is the attribute of
  // the top left cell.
  pc.Poke(0xB800, 1, 0x5A);
  RunCore([] { PutChars(1, 1, T("ab")); });
  EXPECT_EQ(pc.RowText(0).substr(0, 3), "ab.");
  EXPECT_EQ(pc.AttrAt(0, 0), 0x5A);
  EXPECT_EQ(pc.AttrAt(1, 0), 0x07);
}

TEST_F(Direct, PutTextColoredCutsTo80) {
  RunCore([] { PutTextColored(1, 1, 14, 1, T(std::string(85, 'w'))); });
  EXPECT_EQ(pc.RowText(0), std::string(80, 'w'));
  EXPECT_EQ(pc.RowText(1).substr(0, 1), ".");
  EXPECT_EQ(pc.AttrAt(79, 0), 0x1E);
}

TEST_F(Direct, ClearArea) {
  RunCore([] {
    ClearArea(70, 1, 100, 2, 15, 1);  // x2 beyond 80 stops at 80
    ClearArea(1, 5, 10, 4, 15, 1);    // y1 above y2: nothing
    ClearArea(10, 6, 9, 6, 15, 1);    // x2 = x1 - 1: nothing
  });
  // Columns 70 to 80 are 11 cells, and the dot before them is column 69.
  EXPECT_EQ(pc.RowText(0).substr(68), "." + std::string(11, ' '));
  EXPECT_EQ(pc.AttrAt(69, 1), 0x1F);
  EXPECT_EQ(pc.RowText(2), std::string(80, '.'));
  EXPECT_EQ(pc.RowText(3), std::string(80, '.'));
  EXPECT_EQ(pc.RowText(5), std::string(80, '.'));
}

TEST_F(Direct, PutTextVerticalStopsAtRow25) {
  RunCore([] { PutTextVertical(5, 20, 14, 0, T("ABCDEFGHIJ")); });
  // Rows 20 to 25 hold A to F, and the last four letters are dropped.
  for (int r = 19; r < 25; ++r) {
    EXPECT_EQ(pc.CharAt(4, r), 'A' + (r - 19));
    EXPECT_EQ(pc.AttrAt(4, r), 0x0E);
  }
  EXPECT_EQ(pc.RowText(18), std::string(80, '.'));
}

TEST_F(Direct, SlideInTextTakes50MsAStepWithAClickEach) {
  uint64_t start = 0, end = 0;
  RunCore([&] {
    start = pc.NowUs();
    SlideInText(10, 2, 15, 4, T("Wave"));
    end = pc.NowUs();
  });
  EXPECT_EQ(end - start, 200000u);
  EXPECT_EQ(pc.RowText(1).substr(8, 6), ".Wave.");
  EXPECT_EQ(pc.AttrAt(9, 1), 0x4F);
  // Four letters are four steps, each with one sound-on and one sound-off entry, so the even
  // entries are the clicks' starts.
  ASSERT_EQ(pc.speaker.size(), 8u);
  for (size_t i = 0; i < 8; i += 2) {
    EXPECT_TRUE(pc.speaker[i].on);
    EXPECT_EQ(pc.speaker[i].hz, 500u);
    EXPECT_EQ(pc.speaker[i + 1].atUs - pc.speaker[i].atUs, 20000u);
  }
}

TEST_F(Direct, SlideInTextRevealsFromTheLastCharacter) {
  std::vector<std::string> steps;
  pc.onWait = [&](sim::SimPc& p) {
    // Entries alternate on and off, so an odd count means a click has begun and not yet ended,
    // which samples the row once a step.
    if (p.speaker.size() % 2 == 1) steps.push_back(p.RowText(1).substr(9, 4));  // while the click sounds
  };
  RunCore([] { SlideInText(10, 2, 15, 4, T("Wave")); });
  EXPECT_EQ(steps, (std::vector<std::string>{"e...", "ve..", "ave.", "Wave"}));
}

}  // namespace
