// BOX, SBOX, GROWBOX, DRAWLINE, MESSAGE and MESSAGEBOX as a batch file
// sees them: the cells, the cursor, and a screen that a message gives back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screen_fixture.h"
#include "tests/screen_rows.h"
#include "tests/text_helpers.h"
#include "toolkit/console.h"

namespace {

class BoxCommands : public ScreenTest {
 protected:
  BoxCommands() {
    pc.FillScreen('.', 0x07);
    pc.SetCursor(0, 0);
  }
  // A screen no two cells of which are alike in both bytes.
  void Paint() {
    for (uint16_t i = 0; i < 2000; ++i) pc.PokeW(0xB800, uint16_t(i * 2), uint16_t(0x2100 + i * 7));
  }
  std::vector<uint8_t> Screen() const {
    std::vector<uint8_t> cells;
    for (uint16_t i = 0; i < 4000; ++i) cells.push_back(pc.Peek(0xB800, i));
    return cells;
  }
};

TEST_F(BoxCommands, MessagesAndSyntaxLines) {
  const MessageCase cases[] = {
      {"BOX 1 1 10 5 31", "BOX x1 y1 x2 y2 color S/D/L/U"},
      {"BOX 0 1 10 5 31 S", "BOX needs a number as first parameter or the X1 number is incorrect."},
      {"BOX 1 26 10 5 31 S", "BOX needs a number as second parameter or the Y1 number is incorrect."},
      {"BOX 1 1 81 5 31 S", "BOX needs a number as third parameter or the X2 number is incorrect."},
      {"BOX 1 1 10 0 31 S", "BOX needs a number as fourth parameter or the Y2 number is incorrect."},
      {"BOX 1 1 10 5 abc S", "BOX needs a number as fifth parameter or the color attributeis incorrect."},
      {"BOX 1 1 10 5 31 X", "BOX needs S, D, L or U as sixth parameter."},
      {"SBOX 1 1 10 5", "BOX x1 y1 x2 y2 color shadowcolor S/D/L/U"},
      {"SBOX x 1 10 5 31 8 S", "SBOX needs a number as first parameter or the X1 number is incorrect."},
      {"SBOX 1 1 10 5 + 8 S", "SBOX needs a number as fifth parameter or the color attributeis incorrect."},
      {"SBOX 1 1 10 5 31 q S", "SBOX needs a number as sixth parameter or the shadow-color is incorrect."},
      {"SBOX 1 1 10 5 31 8 Z", "SBOX needs S, D, L or U as seventh parameter."},
      {"GROWBOX 10 5 50 15 15 1 D abc", "GROWBOX x1 y1 x2 y2 foreground background S/D/L/U"},
      {"GROWBOX 10 5 50 99 15 1 D", "GROWBOX needs a number as fourth parameter or the Y2 number is incorrect."},
      {"GROWBOX 10 5 50 15 x 1 D", "GROWBOX needs a number as fifth parameter or the foreground-coloris incorrect."},
      {"GROWBOX 10 5 50 15 15 x D", "GROWBOX needs a number as fifth parameter or the background-coloris incorrect."},
      {"GROWBOX 10 5 50 15 15 1 Q", "GROWBOX needs S, D, L or U as seventh parameter."},
      {"DRAWLINE 5 20 10 14 0 H", "DRAWLINE x1/x x2/y1 y/y2 foreground background H/V S/D"},
      {"DRAWLINE 0 20 10 14 0 H S", "DRAWLINE needs a number as first parameter or the X1 number is incorrect."},
      {"DRAWLINE 5 81 10 14 0 H S", "DRAWLINE needs a number as second parameter or the Y1 number is incorrect."},
      {"DRAWLINE 5 20 81 14 0 H S", "DRAWLINE needs a number as third parameter or the X2 number is incorrect."},
      {"DRAWLINE 5 20 10 f 0 H S", "DRAWLINE needs a number as fifth parameter or the foreground-color is incorrect."},
      {"DRAWLINE 5 20 10 14 b H S", "DRAWLINE needs a number as sixth parameter or the background-color is incorrect."},
      {"DRAWLINE 5 20 10 14 0 X Q", "DRAWLINE needs S or D as eigth parameter."},
      {"DRAWLINE 5 20 10 14 0 H single", "DRAWLINE needs S or D as eigth parameter."},
      {"DRAWLINE 5 20 10 14 0 X S", "DRAWLINE needs H or V as seventh parameter."},
      {"DRAWLINE 5 20 10 14 0 Hz S", "DRAWLINE needs H or V as seventh parameter."},
      {"MESSAGE 10 12 15 4", "MESSAGE x y foreground background word1 [word2...]"},
      {"MESSAGE 81 12 15 4 Hi", "MESSAGE needs a number as first parameter or the X number is incorrect."},
      {"MESSAGE 10 0 15 4 Hi", "MESSAGE needs a number as second parameter or the Y number is incorrect."},
      {"MESSAGE 10 12 y 4 Hi", "MESSAGE needs a number as thirth parameter or the foreground-color is incorrect."},
      {"MESSAGE 10 12 15 y Hi", "MESSAGE needs a number as fourth parameter or the background-color is incorrect."},
      {"MESSAGEBOX 10 12 15 4 D", "MESSAGEBOX x y foreground background S/D/L/U word1 [word2...]"},
      {"MESSAGEBOX 0 12 15 4 D Hi", "MESSAGEBOX needs a number as first parameter or the X1 number \nis incorrect."},
      {"MESSAGEBOX 10 26 15 4 D Hi", "MESSAGEBOX needs a number as second parameter or the Y1 number \nis incorrect."},
      {"MESSAGEBOX 10 12 - 4 D Hi",
       "MESSAGEBOX needs a number as third parameter or the foreground-color \nis incorrect."},
      {"MESSAGEBOX 10 12 15 - D Hi",
       "MESSAGEBOX needs a number as fourth parameter or the background-color \nis incorrect."},
      {"MESSAGEBOX 10 12 15 4 W Hi", "MESSAGEBOX needs S, D, L or U as fifth parameter."},
  };
  for (const MessageCase& c : cases) ExpectOnlyMessage(c.tail, c.printed);
}

TEST_F(BoxCommands, BoxThroughTheConsoleInEachStyle) {
  struct Case {
    const char* style;
    const char* top;
    const char* side;
    const char* bottom;
  } cases[] = {
      {"s", "┌────────┐", "│        │", "└────────┘"},     {"Single", "┌────────┐", "│        │", "└────────┘"},
      {"D", "╔════════╗", "║        ║", "╚════════╝"},     {"Left", "╓────────╖", "║        ║", "╙────────╜"},
      {"upper", "╒════════╕", "│        │", "╘════════╛"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    pc.FillScreen('.', 0x07);
    pc.SetCursor(40, 20);
    Run(std::string("BOX 1 1 10 5 31 ") + c.style);
    EXPECT_EQ(Glyphs(pc, 1, 1, 11), std::string(c.top) + ".");
    for (int r = 2; r <= 4; ++r) EXPECT_EQ(Glyphs(pc, r, 1, 11), std::string(c.side) + ".");
    EXPECT_EQ(Glyphs(pc, 5, 1, 11), std::string(c.bottom) + ".");
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(AttrMarks(pc, r, 1, 11, 31), "xxxxxxxxxx.");
    EXPECT_EQ(pc.CursorColumn(), 10);  // just after the bottom-right corner
    EXPECT_EQ(pc.CursorRow(), 4);
  }
}

TEST_F(BoxCommands, SboxCastsItsShadowRightAndBelow) {
  Run("SBOX 10 5 20 10 31 8 D");
  EXPECT_EQ(Glyphs(pc, 5, 10, 12), "╔═════════╗.");
  EXPECT_EQ(AttrMarks(pc, 5, 10, 12, 31), "xxxxxxxxxxx.");
  for (int r = 6; r <= 10; ++r) {
    EXPECT_EQ(Glyphs(pc, r, 21, 2), "█.") << r;
    EXPECT_EQ(pc.AttrAt(20, r - 1), 8) << r;
  }
  EXPECT_EQ(Glyphs(pc, 11, 10, 13), ".███████████.");
  EXPECT_EQ(AttrMarks(pc, 11, 10, 13, 8), ".xxxxxxxxxxx.");
  EXPECT_EQ(pc.CursorColumn(), 21);  // after the last block
  EXPECT_EQ(pc.CursorRow(), 10);
}

// Column 81 is no place for the cursor: those blocks go where the cursor
// stands, which is where the last write left it.
TEST_F(BoxCommands, SboxAtTheRightEdgeWritesItsShadowAtTheCursor) {
  Run("SBOX 71 5 80 8 31 8 S");
  EXPECT_EQ(Glyphs(pc, 8, 70, 11), ".└────────┘");
  EXPECT_EQ(Glyphs(pc, 9, 1, 4), "███.");
  EXPECT_EQ(Glyphs(pc, 9, 71, 10), ".█████████");
  EXPECT_EQ(Glyphs(pc, 10, 1, 2), "█.");
  EXPECT_EQ(pc.CursorColumn(), 1);
  EXPECT_EQ(pc.CursorRow(), 9);
}

// The shadow stored in blocks gives what writing it through the console
// gives: BOX, then block by block at each place, on a screen of unlike
// cells, at the edges and the last cell of the screen included.
TEST_F(BoxCommands, SboxShadowIsWhatConsoleWritesLeave) {
  const int boxes[][4] = {{10, 5, 20, 10}, {1, 1, 79, 24}, {1, 1, 78, 24}, {5, 24, 9, 24}, {79, 3, 79, 3},
                          {30, 7, 30, 12}, {71, 5, 80, 8}, {1, 20, 79, 25}, {2, 2, 1, 1}, {60, 24, 79, 24},
                          {79, 24, 79, 24}, {1, 3, 79, 24}};
  for (const auto& b : boxes) {
    std::string where = std::to_string(b[0]) + " " + std::to_string(b[1]) + " " + std::to_string(b[2]) + " " +
                        std::to_string(b[3]);
    SCOPED_TRACE(where);
    Paint();
    pc.SetCursor(3, 3);
    Run("SBOX " + where + " 31 8 D");
    std::vector<uint8_t> shadowed = Screen();
    int column = pc.CursorColumn(), row = pc.CursorRow();

    Paint();
    pc.SetCursor(3, 3);
    Run("BOX " + where + " 31 D");
    RunCore([&] {
      SetConsoleColor(8);
      Text block = T("\xDB");
      HoldCursor();
      for (int r = b[1] + 1; r <= b[3]; ++r) ConsoleWriteAt(uint8_t(b[2] + 1), uint8_t(r), block, 1);
      ConsoleWriteAt(uint8_t(b[0] + 1), uint8_t(b[3] + 1), block, int16_t(b[2] - b[0] + 1));
      ReleaseCursor();
    });
    EXPECT_EQ(Screen(), shadowed);
    EXPECT_EQ(pc.CursorColumn(), column);
    EXPECT_EQ(pc.CursorRow(), row);
  }
}

// 2 x 11 rows fit in 41 columns: one column a side each step. The first
// frame is four wide and high near the middle; 19 frames with a pause
// each, then the full one.
TEST_F(BoxCommands, GrowBoxGrowsFromTheMiddleInVirtualTime) {
  pc.SetCursor(3, 3);
  std::vector<std::string> firstFrame;
  int pauses = 0;
  pc.onWait = [&](sim::SimPc& p) {
    if (pauses++ == 0) {
      for (int r = 8; r <= 13; ++r) firstFrame.push_back(Glyphs(p, r, 28, 6));
    }
  };
  uint64_t start = pc.NowUs();
  Run("GROWBOX 10 5 50 15 15 1 D");
  EXPECT_EQ(firstFrame, (std::vector<std::string>{"......", ".╔══╗.", ".║  ║.", ".║  ║.", ".╚══╝.", "......"}));
  EXPECT_EQ(pauses, 19);
  EXPECT_GE(pc.NowUs() - start, 19 * 10000u);
  EXPECT_EQ(
      Glyphs(pc, 5, 9, 43), ".╔" + [] {
        std::string s;
        for (int i = 0; i < 39; ++i) s += "═";
        return s;
      }() + "╗.");
  EXPECT_EQ(Glyphs(pc, 10, 9, 4), ".║  ");
  EXPECT_EQ(Glyphs(pc, 15, 50, 2), "╝.");
  EXPECT_EQ(AttrMarks(pc, 10, 9, 43, 0x1F), "." + std::string(41, 'x') + ".");
  EXPECT_EQ(pc.CursorColumn(), 3);
  EXPECT_EQ(pc.CursorRow(), 3);
}

TEST_F(BoxCommands, DrawLineEitherWayAndBothStyles) {
  struct Case {
    const char* tail;
    int row, column;  // the first cell, from 1
    bool down;
    int length;
    const char* glyph;
  } cases[] = {
      {"DRAWLINE 5 20 10 14 0 H s", 10, 5, false, 16, "─"},
      {"DRAWLINE 20 5 10 14 0 h S", 10, 5, false, 16, "─"},
      {"DRAWLINE 1 80 1 14 0 H D", 1, 1, false, 80, "═"},
      {"DRAWLINE 7 9 3 14 0 V D", 3, 7, true, 7, "║"},
      {"DRAWLINE 7 3 9 14 0 v s", 3, 7, true, 7, "│"},
      {"DRAWLINE 7 20 80 14 0 V S", 20, 7, true, 6, "│"},  // below row 25 nothing is drawn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    pc.FillScreen('.', 0x07);
    for (uint16_t off = 4000; off < 4200; ++off) pc.Poke(0xB800, off, 0xA5);
    pc.SetCursor(2, 2);
    Run(c.tail);
    // The whole column or row, so that nothing spills past the line's ends.
    int span = c.down ? 25 : 80;
    std::string want;
    for (int i = 1; i <= span; ++i) {
      int at = c.down ? c.row : c.column;
      want += i >= at && i < at + c.length ? c.glyph : ".";
    }
    EXPECT_EQ(c.down ? ColumnGlyphs(pc, c.column, 1, 25) : Glyphs(pc, c.row, 1, 80), want);
    EXPECT_EQ(pc.AttrAt(c.column - 1, c.row - 1), 14);
    for (uint16_t off = 4000; off < 4200; ++off) ASSERT_EQ(pc.Peek(0xB800, off), 0xA5) << off;
    EXPECT_EQ(pc.CursorColumn(), 2);
    EXPECT_EQ(pc.CursorRow(), 2);
  }
}

// " Press any key " is 15 cells from column 70: the last four go on at the
// start of the next row. All 15 come back after the key, and the cursor
// never moves.
TEST_F(BoxCommands, MessageShowsItsTextUntilAKeyAndGivesTheCellsBack) {
  Paint();
  pc.SetCursor(5, 7);
  std::vector<uint8_t> before = Screen();
  std::vector<std::string> shown;
  pc.onKeyPoll = [&](sim::SimPc& p) {
    if (shown.empty()) {
      shown = {p.RowText(4).substr(68), p.RowText(5).substr(0, 5), AttrMarks(p, 5, 69, 12, 0x4F),
               AttrMarks(p, 6, 1, 5, 0x4F)};
    }
  };
  pc.PushKey(0x1C0D, 50000);
  Run("MESSAGE 70 5 15 4 Press   any key");
  EXPECT_EQ(shown[0].substr(1), " Press any ");
  EXPECT_EQ(shown[1].substr(0, 4), "key ");
  EXPECT_EQ(shown[2], ".xxxxxxxxxxx");
  EXPECT_EQ(shown[3], "xxxx.");
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(pc.CursorColumn(), 5);
  EXPECT_EQ(pc.CursorRow(), 7);
  EXPECT_EQ(pc.KeysLeft(), 0u);
}

// The popup keeps only the low four bits of each cursor line, so a cursor
// hidden by bit 5 comes back visible.
TEST_F(BoxCommands, MessageBoxShowsAPopupAndGivesScreenAndCursorBack) {
  Paint();
  pc.SetCursor(5, 7);
  pc.SetCursorShape(0x26, 0x07);
  std::vector<uint8_t> before = Screen();
  std::vector<std::string> shown;
  pc.onKeyPoll = [&](sim::SimPc& p) {
    if (shown.empty()) {
      for (int r = 12; r <= 14; ++r) shown.push_back(Glyphs(p, r, 10, 9));
      shown.push_back(AttrMarks(p, 13, 9, 11, 0x4F));
    }
  };
  pc.PushKey(0x011B, 50000);
  Run("MESSAGEBOX 10 12 15 4 D Hello");
  EXPECT_EQ(shown, (std::vector<std::string>{"╔═══════╗", "║ Hello ║", "╚═══════╝", ".xxxxxxxxx."}));
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(pc.CursorColumn(), 5);
  EXPECT_EQ(pc.CursorRow(), 7);
  EXPECT_EQ(pc.CursorShape(), 0x0607);
}

// In the 40-column modes the mouse driver reports the pointer in steps of
// 16 pixels, so the home it is put on reads back one cell to its left:
// the messages still wait for the key, as they do with no mouse moved.
TEST_F(BoxCommands, MessagesWaitForTheKeyIn40Columns) {
  const struct {
    const char* tail;
    int row;  // from 0, where the text shows from column 5: direct writes
              // count 80 columns a row, two rows of the 40-column screen
    const char* shown;
  } cases[] = {
      {"MESSAGE 5 5 15 4 Press any key", 8, " Press any key "},
      {"MESSAGEBOX 5 5 15 4 D Hello", 10, "\xBA Hello \xBA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail);
    pc.SetMode(1);
    pc.FillScreen('.', 0x07);
    std::string shown;
    pc.onKeyPoll = [&](sim::SimPc& p) {
      if (shown.empty()) shown = p.RowText(c.row).substr(4, std::string(c.shown).size());
    };
    pc.PushKey(0x1C0D, 50000);
    Run(c.tail);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(pc.KeysLeft(), 0u);
    EXPECT_EQ(pc.RowText(c.row), std::string(40, '.'));
  }
}

}  // namespace
