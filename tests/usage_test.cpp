/*
 * Runs the screen program on the simulated PC and compares its usage texts with the rows, colours
 * and cursor they leave on the screen. The tests go through the two-line form, the short table and
 * the full listing, which stops at a prompt for a key. Keys must be queued before the run, since
 * the program reads them while it runs. Rows are counted from 1 in the row helpers, but from 0 in
 * attribute and cursor calls, so the same row appears under two numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sim_fixture.h"

namespace {

// The banner ends in the month and year of the system date, so this text holds only while the
// simulated date is in December 2026.
const char kBanner[] = "TLVSCR   Tolvane Screen Utility   Version 3.0   December 2026.";
const char kMaker[] = "Copyright (c) Tolvane developers. Free to use in any batch file.";

class Usage : public SimTest {
 protected:
  // Rows from `first` (from 1) on, as a batch file's user would read them.
  std::vector<std::string> Rows(int first, int count) const {
    std::vector<std::string> rows;
    for (int r = first; r < first + count; ++r) rows.push_back(Row(r));
    return rows;
  }
  // The head is six rows from `top`. As AttrAt counts from 0, top - 1 is the banner, top + 2 the
  // usage line and top + 4 the heading above the commands.
  void ExpectHead(int top) {
    EXPECT_EQ(Rows(top, 6),
              (std::vector<std::string>{kBanner, kMaker, "", "  Usage:  TLVSCR command", "", "Commands are:"}));
    EXPECT_EQ(pc.AttrAt(0, top - 1), 0x0E);
    EXPECT_EQ(pc.AttrAt(0, top), 0x0E);
    EXPECT_EQ(pc.AttrAt(0, top + 2), 0x0A);
    EXPECT_EQ(pc.AttrAt(0, top + 4), 0x0D);
  }
};

// Command names match only as whole words: ECHOX and write2 get the usage text as FOO does. Asking
// for help and giving an unknown word both end with exit code 0.
TEST_F(Usage, TwoLineFormForNoWordUsageWordsAndUnknownWords) {
  for (const char* tail : {"", "/?", "/h", "/H", "FOO", "ECHOX 14 Hello", "write2 7 C Hi"}) {
    SCOPED_TRACE(tail);
    pc.FillScreen(' ', 0x07);
    pc.SetCursor(0, 0);
    sim::RunResult r = RunScreenProgram(tail);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.failure.empty()) << r.failure;
    ExpectHead(1);
    EXPECT_EQ(Rows(7, 3), (std::vector<std::string>{"  /ALL    display full commands and descriptions",
                                                    "  /SHORT  display commands without descriptions", ""}));
    EXPECT_EQ(pc.AttrAt(0, 6), 0x03);
    EXPECT_EQ(pc.AttrAt(0, 7), 0x03);
    EXPECT_EQ(pc.CursorColumn(), 0);
    // Six head rows and two option lines come before it, so the cursor waits on the ninth row.
    EXPECT_EQ(pc.CursorRow(), 8);
    EXPECT_TRUE(r.breakVectorRestored);
  }
}

TEST_F(Usage, ForegroundColourKeepsTheBackground) {
  pc.FillScreen(' ', 0x9F);  // blue background, blink: the console drops the blink
  RunScreenProgram("");
  EXPECT_EQ(pc.AttrAt(0, 0), 0x1E);
  EXPECT_EQ(pc.AttrAt(0, 3), 0x0A);  // console colour 7 came before the heading's foreground
  EXPECT_EQ(pc.AttrAt(0, 6), 0x03);
}

TEST_F(Usage, ShortTableHasItsNamesInColumns3_17_30_47) {
  RunScreenProgram("/short");
  ExpectHead(1);
  std::vector<std::string> rows = Rows(7, 6);
  EXPECT_EQ(rows[0], "  ASK           DRAWLINE     MESSAGE          WRITE");
  EXPECT_EQ(rows[5], "  DATE          MOVEBLOCK    SOUNDLINE");
  for (const std::string& row : rows) {
    // Names must start in these columns with a blank before them. Column 47 is left out because
    // the last row has no fourth name; it is checked on the WRITEXY row instead.
    for (size_t column : {3u, 17u, 30u}) {
      EXPECT_NE(row[column - 1], ' ') << row;
      EXPECT_EQ(row[column - 2], ' ') << row;
    }
  }
  EXPECT_EQ(rows[2].substr(46, 7), "WRITEXY");
  EXPECT_EQ(Row(13), "");
}

TEST_F(Usage, FullListingStopsAtThePromptAndEscEndsIt) {
  // Esc, queued ahead for the prompt to find.
  pc.PushKey(0x011B);
  sim::RunResult r = RunScreenProgram("/ALL");
  EXPECT_EQ(r.exitCode, 0);
  ExpectHead(1);
  EXPECT_EQ(Row(7), "  ASK character(s)");
  EXPECT_EQ(Row(10), "  COPYBLOCK x1 y1 x2 y2 x y");
  // Six head rows and 16 command lines fill rows 1 to 22, which puts the prompt on row 23.
  EXPECT_EQ(Row(22), "  SAVESCREEN");
  EXPECT_EQ(Row(23), "");  // the prompt's row, blanked
  EXPECT_EQ(pc.CursorRow(), 22);
  EXPECT_EQ(pc.CursorColumn(), 0);
  for (int r2 = 6; r2 < 22; ++r2) EXPECT_EQ(pc.AttrAt(0, r2), 0x03) << r2;
  EXPECT_EQ(pc.AttrAt(0, 22), 0x0E);  // the blanks that erased the prompt
}

TEST_F(Usage, PromptShowsItsTextUntilAKeyComes) {
  // With no key to read, the run ends in a failure and leaves the prompt on the screen to be
  // looked at.
  sim::RunResult r = RunScreenProgram("/ALL");  // no key in the script
  EXPECT_FALSE(r.failure.empty());
  EXPECT_EQ(Row(23), "-=\xF0 Push any key \xF0=-");
  EXPECT_EQ(pc.AttrAt(0, 22), 0x0E);
  // The prompt is 20 characters long and started in column 0, so the cursor stands right behind
  // it.
  EXPECT_EQ(pc.CursorColumn(), 20);
}

TEST_F(Usage, AnyOtherKeyGoesOnFromThePromptsRow) {
  // The extended key has a zero low byte where Enter has its character; both must count as one key
  // that continues the listing.
  for (uint16_t key : {uint16_t(0x1C0D), uint16_t(0x4800)}) {  // Enter, and Up (an extended key)
    SCOPED_TRACE(key);
    pc.FillScreen(' ', 0x07);
    pc.SetCursor(0, 0);
    pc.PushKey(key);
    sim::RunResult r = RunScreenProgram("/all");
    EXPECT_EQ(r.exitCode, 0);
    // 6 head rows, 16 lines, then 5 more from the prompt's row 23: the
    // cursor ends on row 28, so the screen scrolled three times.
    EXPECT_EQ(Row(19), "  SAVESCREEN");
    EXPECT_EQ(Row(20), "  SBOX x1 y1 x2 y2 color shadowcolor S/D/L/U");
    EXPECT_EQ(Row(21), "  SOUNDLINE x y foreground background word1 [word2...]");
    EXPECT_EQ(Row(22), "  WRITE color C/L/R word1 [word2...]");
    EXPECT_EQ(Row(23), "  WRITEVERT x y foreground background word1 [word2...]");
    EXPECT_EQ(Row(24), "  WRITEXY x y color word1 [word2...]");
    EXPECT_EQ(Row(25), "");
    EXPECT_EQ(pc.CursorRow(), 24);
    // Counted from 0, these are screen rows 20 to 24, the five lines written after the prompt.
    for (int r2 = 19; r2 < 24; ++r2) EXPECT_EQ(pc.AttrAt(0, r2), 0x03) << r2;
  }
}

TEST_F(Usage, StartedOnTheBottomRowEverythingScrolls) {
  pc.FillScreen('#', 0x07);
  // Blanks the characters of the bottom row, where output starts, so no # is left behind the
  // texts. A row is 160 bytes, a character and an attribute for each cell; only the even offsets
  // are written.
  for (int c = 0; c < 80; ++c) pc.Poke(0xB800, uint16_t(24 * 160 + c * 2), ' ');
  pc.SetCursor(0, 24);
  RunScreenProgram("");
  // Nine rows of output from the bottom row: the banner lands on row 17.
  EXPECT_EQ(Row(16), std::string(80, '#'));
  ExpectHead(17);
  EXPECT_EQ(Row(23), "  /ALL    display full commands and descriptions");
  EXPECT_EQ(Row(25), "");
  EXPECT_EQ(pc.CursorRow(), 24);
}

// Another date changes only the end of the banner, here to "March 1997."; the day is not shown.
TEST_F(Usage, BannerFollowsTheSystemDate) {
  pc.SetDate(1997, 3, 5);
  RunScreenProgram("");
  EXPECT_EQ(Row(1), "TLVSCR   Tolvane Screen Utility   Version 3.0   March 1997.");
}

}  // namespace
