// ECHO, WRITE, WRITEXY, WRITEVERT and SOUNDLINE as a batch file sees them:
// the cells, the cursor and the speaker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screen_fixture.h"

namespace {

// Fills the screen with grey dots before each test, so that a cell the command left alone differs
// from one it wrote as a blank.
class TextCommands : public ScreenTest {
 protected:
  TextCommands() {
    pc.FillScreen('.', 0x07);
    pc.SetCursor(0, 0);
  }
  // Columns from..to (from 1) of row r (from 1).
  std::string Cells(int r, int from, int to) const {
    // RowText counts rows from 0 and substr wants a start and a length: Cells(3, 4, 15) takes 12
    // characters from index 3 of row 2.
    return pc.RowText(r - 1).substr(size_t(from - 1), size_t(to - from + 1));
  }
  void ExpectAttr(int r, int from, int to, uint8_t attr) const {
    for (int c = from; c <= to; ++c) EXPECT_EQ(pc.AttrAt(c - 1, r - 1), attr) << "column " << c << " row " << r;
  }
};

// A line with too few words gets the command's syntax line, as "WRITE 7 C" does for want of a
// text. With enough words, the message is for the parameter that fails. The limits are those of an
// 80 by 25 screen, hence the refusals of X 81 and Y 26; "CL" is refused because the alignment must
// be a single letter.
TEST_F(TextCommands, MessagesAndSyntaxLines) {
  const MessageCase cases[] = {
      {"ECHO 14", "ECHO color word1 [word2...]"},
      {"ECHO 12a x", "ECHO needs a number as first parameter or the color attributeis incorrect."},
      {"WRITE 7 C", "WRITE color C/L/R word1 [word2...]"},
      {"WRITE x C Hi", "WRITE needs a number as first parameter or the color attributeis incorrect."},
      {"WRITE 7 X Hi", "WRITE needs C, L or R as second parameter."},
      {"WRITE 7 CL Hi", "WRITE needs C, L or R as second parameter."},
      {"WRITEXY 1 1 7", "WRITEXY x y color word1 [word2...]"},
      {"WRITEXY 0 1 7 Hi", "WRITEXY needs a number as first parameter or the X number is incorrect."},
      {"WRITEXY 81 1 7 Hi", "WRITEXY needs a number as first parameter or the X number is incorrect."},
      {"WRITEXY 1 26 7 Hi", "WRITEXY needs a number as second parameter or the Y number is incorrect."},
      {"WRITEXY 1 1 $ Hi", "WRITEXY needs a number as thirth parameter or the color attributeis incorrect."},
      {"WRITEVERT 1 1 7 0", "WRITEVERT x y foreground background word1 [word2...]"},
      {"WRITEVERT 0 1 7 0 Hi", "WRITEVERT needs a number as first parameter or the X number is incorrect."},
      {"WRITEVERT 1 0 7 0 Hi", "WRITEVERT needs a number as second parameter or the Y number is incorrect."},
      {"WRITEVERT 1 1 - 0 Hi", "WRITEVERT needs a number as thirth parameter or the foreground-color is incorrect."},
      {"WRITEVERT 1 1 7 z Hi", "WRITEVERT needs a number as fourth parameter or the background-color is incorrect."},
      {"SOUNDLINE 1 1 7 0", "SOUNDLINE x y foreground background word1 [word2...]"},
      {"SOUNDLINE 0 5 14 0 ABC", "SOUNDLINE needs a number as first parameter or the X number\nis incorrect."},
      {"SOUNDLINE 1 99 14 0 ABC", "SOUNDLINE needs a number as second parameter or the Y number\nis incorrect."},
      {"SOUNDLINE 1 1 q 0 ABC", "SOUNDLINE needs a number as thirth parameter or the foreground-color \nis incorrect."},
      {"SOUNDLINE 1 1 7 q ABC", "SOUNDLINE needs a number as fourth parameter or the background-color \nis incorrect."},
  };
  for (const MessageCase& c : cases) ExpectOnlyMessage(c.tail, c.printed);
}

// The colour keeps only its low byte: -1 becomes FFh, and 286, which is 256 + 30, becomes 30.
// Blanks and tabs between words shrink to one blank.
TEST_F(TextCommands, EchoJoinsTheWordsInTheColourGiven) {
  struct Case {
    const char* tail;
    uint8_t attr;
  } cases[] = {{"ECHO 14 Hello   world", 14},
               {"echo $1F Hello \t world", 0x1F},
               {"ECHO -1 Hello world", 0xFF},
               {"ECHO 286 Hello world", 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    pc.FillScreen('.', 0x07);
    // The cursor counts from 0, so this is column 4 of row 3 in the terms of Cells and ExpectAttr.
    pc.SetCursor(3, 2);
    Run(c.tail);
    // The text's 11 characters fill columns 4 to 14; the dot in column 15 shows that nothing was
    // written behind them.
    EXPECT_EQ(Cells(3, 4, 15), "Hello world.");
    ExpectAttr(3, 4, 14, c.attr);
    ExpectAttr(3, 15, 15, 0x07);
    EXPECT_EQ(pc.CursorColumn(), 0);
    EXPECT_EQ(pc.CursorRow(), 3);
  }
}

// The text is written on row 25, then its line end scrolls the screen, which leaves the text on
// row 24 and the cursor on the bottom row.
TEST_F(TextCommands, EchoOnTheBottomRowScrollsInItsColour) {
  pc.SetCursor(0, 24);
  Run("ECHO 30 Hi");
  EXPECT_EQ(Cells(24, 1, 3), "Hi.");
  ExpectAttr(24, 1, 2, 0x1E);
  EXPECT_EQ(Row(25), "");
  ExpectAttr(25, 1, 80, 0x1E);  // the new row is blank in the console colour
  EXPECT_EQ(pc.CursorRow(), 24);
}

// Centred text starts in column (79 - n) div 2, right-aligned text in
// 79 - n; a column of 0 or past 80 leaves the text where the cursor is.
TEST_F(TextCommands, WriteAlignsOnTheCursorsRow) {
  const std::string long78(78, 'w');
  const std::string long79(79, 'w');
  // The column is where the text must start, counted from 1. "Hello" centred gives (79 - 5) div 2
  // = 37. For 78 centred characters the result is 0, as it is for 79 right-aligned ones, so both
  // start at the cursor, in column 6; with one character fewer the result is 1 and they start at
  // the left edge.
  struct Case {
    std::string align;
    std::string text;
    int column;
  } cases[] = {
      {"C", "Hello", 37},
      {"c", "Hi", 38},
      {"L", "Hello", 1},
      {"l", "Hi", 1},
      {"R", "0123456789", 69},
      {"r", "Hi", 77},
      {"C", long78, 6},
      {"R", long79, 6},
      {"C", std::string(77, 'w'), 1},
      {"R", std::string(78, 'w'), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align + " " + std::to_string(c.text.size()));
    pc.FillScreen('.', 0x07);
    pc.SetCursor(5, 9);
    Run("WRITE 31 " + c.align + " " + c.text);
    // Two rows are joined because the longest texts wrap: 78 characters from column 6 run three
    // cells into the next row.
    std::string row = pc.RowText(9) + pc.RowText(10);
    EXPECT_EQ(row.substr(size_t(c.column - 1), c.text.size()), c.text);
    // The cell to the left must still hold its dot, which catches a text that starts too early.
    // Column 1 has no such cell.
    if (c.column > 1) {
      EXPECT_EQ(row[size_t(c.column - 2)], '.');
    }
    EXPECT_EQ(pc.AttrAt(c.column - 1, 9), 31);
    EXPECT_EQ(pc.CursorColumn(), 0);
  }
}

// From column 75 six characters fit, so "ghij" goes on in column 1 of row 11, and the line end
// then takes the cursor to row 12, which is 11 counted from 0.
TEST_F(TextCommands, WriteXyWrapsAndScrolls) {
  Run("WRITEXY 75 10 7 abcdefghij");
  EXPECT_EQ(Cells(10, 74, 80), ".abcdef");
  EXPECT_EQ(Cells(11, 1, 5), "ghij.");
  EXPECT_EQ(pc.CursorColumn(), 0);
  EXPECT_EQ(pc.CursorRow(), 11);

  Run("WRITEXY 257 3 $4F x");  // 257 is column 1
  EXPECT_EQ(Cells(3, 1, 2), "x.");
  EXPECT_EQ(pc.AttrAt(0, 2), 0x4F);

  pc.FillScreen('.', 0x07);
  Run("WRITEXY 1 25 7 last");
  EXPECT_EQ(Cells(24, 1, 5), "last.");  // the line end scrolled it up
  EXPECT_EQ(Row(25), "");
  EXPECT_EQ(pc.CursorRow(), 24);
}

TEST_F(TextCommands, WriteVertStopsAtTheLastRow) {
  pc.SetCursor(7, 3);
  // Offset 4000 is 80 * 25 * 2, the first byte behind the visible screen. The marks put there
  // would change if the column were written on past row 25.
  for (uint16_t off = 4000; off < 4100; ++off) pc.Poke(0xB800, off, 0xA5);
  Run("WRITEVERT 5 20 15 1 abcd fghij");
  // Rows 20 to 25 take six characters, the joining blank among them; "ghij" has no row left and is
  // dropped.
  const std::string column = "abcd f";
  for (int r = 20; r <= 25; ++r) {
    EXPECT_EQ(pc.CharAt(4, r - 1), uint8_t(column[size_t(r - 20)])) << r;
    // Foreground 15 on background 1 makes 1 * 16 + 15 = 1Fh.
    EXPECT_EQ(pc.AttrAt(4, r - 1), 0x1F) << r;
  }
  EXPECT_EQ(pc.CharAt(4, 18), '.');
  EXPECT_EQ(pc.CharAt(5, 19), '.');
  for (uint16_t off = 4000; off < 4100; ++off) EXPECT_EQ(pc.Peek(0xB800, off), 0xA5) << off;
  // The cursor stays where it was, unlike after WRITEXY, which ends its line.
  EXPECT_EQ(pc.CursorColumn(), 7);
  EXPECT_EQ(pc.CursorRow(), 3);
}

// At every click the text so far stands from the given column, its last
// characters first; 20 ms of 500 Hz and 30 ms of silence a step.
TEST_F(TextCommands, SoundLineSlidesInWithAClickPerCharacter) {
  pc.SetCursor(2, 2);
  std::vector<std::string> seen;
  // Looks at columns 10 to 13 of row 5 during waits in which the speaker sounds. A step is
  // therefore seen only if its text is on the screen before its click ends.
  pc.onWait = [&](sim::SimPc& p) {
    if (!p.speaker.empty() && p.speaker.back().on) seen.push_back(p.RowText(4).substr(9, 4));
  };
  uint64_t start = pc.NowUs();
  Run("SOUNDLINE 10 5 14 0 ABC");
  EXPECT_EQ(seen, (std::vector<std::string>{"C...", "BC..", "ABC."}));
  EXPECT_EQ(pc.AttrAt(9, 4), 0x0E);
  // Three characters give three pairs of entries, speaker on at the even index and off at the odd
  // one.
  ASSERT_EQ(pc.speaker.size(), 6u);
  for (size_t i = 0; i < 6; i += 2) {
    EXPECT_TRUE(pc.speaker[i].on);
    EXPECT_EQ(pc.speaker[i].hz, 500u);
    EXPECT_FALSE(pc.speaker[i + 1].on);
    EXPECT_EQ(pc.speaker[i + 1].atUs - pc.speaker[i].atUs, 20000u);
    if (i > 0) {
      EXPECT_EQ(pc.speaker[i].atUs - pc.speaker[i - 1].atUs, 30000u);
    }
  }
  // Three steps of 20 + 30 ms: the silence after the last click is waited out too.
  EXPECT_GE(pc.NowUs() - start, 150000u);
  EXPECT_EQ(pc.CursorColumn(), 2);
  EXPECT_EQ(pc.CursorRow(), 2);
}

// Columns 79 and 80 take "AB", and "C" lands in column 1 of row 6.
TEST_F(TextCommands, SoundLineRunsOnIntoTheNextRow) {
  Run("SOUNDLINE 79 5 7 0 ABC");
  EXPECT_EQ(Cells(5, 78, 80), ".AB");
  EXPECT_EQ(Cells(6, 1, 2), "C.");
}

}  // namespace
