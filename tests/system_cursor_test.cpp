// TLVSYS's cursor and video commands: shapes on colour and monochrome
// displays, the two ways of moving the cursor, and the text modes.
#include <gtest/gtest.h>

#include <string>

#include "platform/pc.h"
#include "tests/system_fixture.h"

namespace {

struct ShapeCase {
  sim::Adapter adapter;
  uint16_t normal, half, full;  // CH << 8 | CL
};

class SystemCursorShapes : public SystemTest, public ::testing::WithParamInterface<ShapeCase> {
 protected:
  SystemCursorShapes() : SystemTest(GetParam().adapter) {}
};

TEST_P(SystemCursorShapes, OffHidesAndEveryShapeShowsAgain) {
  const ShapeCase& c = GetParam();
  struct Step {
    const char* tail;
    uint16_t shape;
  } steps[] = {
      {"CURSORSIZE FULL", c.full},     {"CURSOR OFF", 0x2000},       {"CURSOR ON", c.normal},
      {"cursor off", 0x2000},          {"CURSORSIZE full", c.full},  {"CURSORSIZE Half", c.half},
      {"CURSOR OFF", 0x2000},          {"CURSORSIZE HALF", c.half},  {"CURSOR OFF", 0x2000},
      {"CURSORSIZE normal", c.normal}, {"CURSORSIZE big", c.normal},  // refused: the shape stays
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.tail);
    Sys(s.tail);
    EXPECT_EQ(pc.CursorShape(), s.shape);
  }
}

INSTANTIATE_TEST_SUITE_P(Adapters, SystemCursorShapes,
                         ::testing::Values(ShapeCase{sim::Adapter::Vga, 0x0607, 0x0407, 0x0007},
                                           ShapeCase{sim::Adapter::Cga, 0x0607, 0x0407, 0x0007},
                                           ShapeCase{sim::Adapter::Mono, 0x0C0D, 0x080D, 0x000D}));

using SystemCursor = SystemTest;

TEST_F(SystemCursor, GotoAndCurPosAcceptTheWholeScreenAndTheLowEightBits) {
  struct Case {
    const char* tail;
    int column, row;  // from 0
  } cases[] = {
      {"GOTO 80 25", 79, 24},   {"CURPOS 80 25", 79, 24}, {"GOTO 257 1", 0, 0},
      {"CURPOS 1 $119", 0, 24}, {"goto 40 13", 39, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    pc.SetCursor(5, 5);
    SysHere(c.tail);
    EXPECT_EQ(pc.CursorColumn(), c.column);
    EXPECT_EQ(pc.CursorRow(), c.row);
  }
}

// CURPOS sets the cursor of the page on show; GOTO always page 0's.
TEST_F(SystemCursor, CurPosPlacesTheActivePagesCursor) {
  pc.Poke(bda::kSeg, bda::kActivePage, 1);
  SysHere("CURPOS 7 8");
  EXPECT_EQ(pc.PeekW(bda::kSeg, bda::kCursorPos + 2), 0x0706);
  EXPECT_EQ(pc.CursorColumn() + pc.CursorRow(), 0);
  SysHere("GOTO 9 10");
  EXPECT_EQ(pc.CursorColumn(), 8);
  EXPECT_EQ(pc.CursorRow(), 9);
  EXPECT_EQ(pc.PeekW(bda::kSeg, bda::kCursorPos + 2), 0x0706);
}

TEST_F(SystemCursor, FortyColumnsThenGotoOutsideTheWindowStaysWhileCurPosMoves) {
  pc.FillScreen('#', 0x1E);
  SysHere("TEXTMODE 40");
  EXPECT_EQ(pc.Peek(bda::kSeg, bda::kVideoMode), 1);
  EXPECT_EQ(pc.Columns(), 40);
  EXPECT_EQ(pc.CharAt(0, 0), ' ');  // the mode set cleared the screen
  EXPECT_EQ(pc.CursorColumn() + pc.CursorRow(), 0);
  SysHere("GOTO 10 3");
  SysHere("GOTO 60 5");
  EXPECT_EQ(pc.CursorColumn(), 9);
  EXPECT_EQ(pc.CursorRow(), 2);
  SysHere("CURPOS 60 5");
  EXPECT_EQ(pc.CursorColumn(), 59);
  EXPECT_EQ(pc.CursorRow(), 4);
}

struct ModeCase {
  sim::Adapter adapter;
  const char* word;
  uint8_t mode;
  int columns, rows;
  uint16_t shape;
  bool noEmulation;  // bit 0 of 0040:0087 after the run
  bool altPrintScreen;
};

class SystemTextMode : public SystemTest, public ::testing::WithParamInterface<ModeCase> {
 protected:
  SystemTextMode() : SystemTest(GetParam().adapter) {}
};

// Every mode starts from a full screen and bit 0 of the EGA control byte
// set, which the command clears first (a CGA or MDA BIOS leaves the byte
// alone, an EGA or VGA mode set writes it anew).
TEST_P(SystemTextMode, SetsTheModeAndTheRows) {
  const ModeCase& c = GetParam();
  pc.FillScreen('#', 0x1E);
  pc.Poke(bda::kSeg, bda::kEgaControl, uint8_t(pc.Peek(bda::kSeg, bda::kEgaControl) | 1));
  pc.SetCursor(10, 10);
  SysHere(std::string("TEXTMODE ") + c.word);
  EXPECT_EQ(pc.Peek(bda::kSeg, bda::kVideoMode), c.mode);
  EXPECT_EQ(pc.Columns(), c.columns);
  EXPECT_EQ(pc.Rows(), c.rows);
  EXPECT_EQ(pc.CursorShape(), c.shape);
  EXPECT_EQ(pc.Peek(bda::kSeg, bda::kEgaControl) & 1, c.noEmulation ? 1 : 0);
  EXPECT_EQ(pc.altPrintScreen, c.altPrintScreen);
  EXPECT_EQ(pc.CursorColumn() + pc.CursorRow(), 0);
  for (int r = 0; r < c.rows; ++r) ASSERT_EQ(pc.RowText(r), std::string(c.columns, ' ')) << r;
}

INSTANTIATE_TEST_SUITE_P(Adapters, SystemTextMode,
                         ::testing::Values(ModeCase{sim::Adapter::Vga, "25", 3, 80, 25, 0x0607, false, false},
                                           ModeCase{sim::Adapter::Vga, "40", 1, 40, 25, 0x0607, false, false},
                                           ModeCase{sim::Adapter::Vga, "43", 3, 80, 50, 0x0607, false, false},
                                           ModeCase{sim::Adapter::Ega, "43", 3, 80, 43, 0x0607, false, false},
                                           ModeCase{sim::Adapter::Ega, "40", 1, 40, 25, 0x0607, false, false},
                                           ModeCase{sim::Adapter::Cga, "43", 3, 80, 25, 0x0607, false, false},
                                           ModeCase{sim::Adapter::Cga, "40", 1, 40, 25, 0x0607, false, false},
                                           // A monochrome card knows only mode 7.
                                           ModeCase{sim::Adapter::Mono, "25", 7, 80, 25, 0x0607, false, false},
                                           ModeCase{sim::Adapter::Mono, "40", 7, 80, 25, 0x0607, false, false}));

class SystemEga : public SystemTest {
 protected:
  SystemEga() : SystemTest(sim::Adapter::Ega) {}
};

// An EGA BIOS that reports its 43 rows through the character-set
// information gets the cursor shape as given and the print screen for more
// than 25 rows.
TEST_F(SystemEga, FortyThreeRowsOnAnEgaThatSaysSo) {
  pc.egaFontInfoFollowsRows = true;
  pc.Poke(bda::kSeg, bda::kEgaControl, 0x61);
  Sys("TEXTMODE 43");
  EXPECT_EQ(pc.Rows(), 43);
  EXPECT_EQ(pc.CursorShape(), 0x0600);
  EXPECT_EQ(pc.Peek(bda::kSeg, bda::kEgaControl), 0x61);
  EXPECT_TRUE(pc.altPrintScreen);
}

TEST_F(SystemCursor, TwentyFiveFromFiftyRowsClearsTheScreen) {
  pc.SetRows(50);
  pc.FillScreen('#', 0x1E);
  SysHere("TEXTMODE 25");
  EXPECT_EQ(pc.Rows(), 25);
  EXPECT_EQ(pc.Peek(bda::kSeg, bda::kLastRow), 24);
  for (uint16_t off = 0; off < 8000; off += 2) ASSERT_EQ(pc.PeekW(0xB800, off), 0x0720) << off;
}

// Y stays 1 to 25 whatever the number of rows.
TEST_F(SystemCursor, RowsAbove25StayOutOfReach) {
  SysHere("TEXTMODE 43");
  ASSERT_EQ(pc.Rows(), 50);
  SysHere("GOTO 1 26");
  EXPECT_EQ(Row(1), "GOTO needs a number as second parameter or the Y number is incorrect.");
  SysHere("GOTO 1 25");
  EXPECT_EQ(pc.CursorRow(), 24);
}

}  // namespace
