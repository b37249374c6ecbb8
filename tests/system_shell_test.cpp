// TLVSYS's shell: the usage screen in its three forms, and every syntax
// line and parameter message exactly as written, with nothing done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc.h"
#include "tests/system_fixture.h"

namespace {

// Adds a block read to the common fixture, so that a listing is compared as one vector and a
// mismatch prints all its rows. Row counts from 1 while the cursor calls count from 0: Rows(1, 9)
// covers cursor rows 0 to 8. A blank row reads as an empty string.
class SystemShell : public SystemTest {
 protected:
  std::vector<std::string> Rows(int first, int count) const {
    std::vector<std::string> rows;
    for (int r = first; r < first + count; ++r) rows.push_back(Row(r));
    return rows;
  }
};

// An unknown word gets the same screen as no word at all, with exit code 0. "beeps" shows that a
// command must match as a whole word and not by its beginning.
TEST_F(SystemShell, BannerNamesThePrefixAndTheHeadingTheProgram) {
  for (const char* tail : {"", "/?", "/h", "FOO", "beeps"}) {
    SCOPED_TRACE(tail);
    sim::RunResult r = Sys(tail);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(Rows(1, 9), (std::vector<std::string>{
                              "TLV   Tolvane System Utility   Version 3.0   December 2026.",
                              "Copyright (c) Tolvane developers. Free to use in any batch file.",
                              "",
                              "  Usage:  TLVSYS command",
                              "",
                              "Commands are:",
                              "  /ALL    display full commands and descriptions",
                              "  /SHORT  display commands without descriptions",
                              "",
                          }));
    // Eight lines were printed, so the cursor rests on the ninth row, which is 8 when counted from
    // 0.
    EXPECT_EQ(pc.CursorRow(), 8);
  }
}

// Six rows of four names make 24, as many as the 16 and 8 lines of the full listing. A new command
// changes both tables and the row numbers in these tests.
TEST_F(SystemShell, ShortTableHasItsNamesInColumns3_17_28_43) {
  Sys("/short");
  EXPECT_EQ(Row(6), "Commands are:");
  std::vector<std::string> rows = Rows(7, 6);
  EXPECT_EQ(rows[0], "  BEEP          DELAY      NUMLOCK        PROPER");
  EXPECT_EQ(rows[5], "  CURSORSIZE    LOWER      PRNSTATUS      UPPER");
  for (const std::string& row : rows) {
    // Columns count from 1, so column 17 is row[16], which must hold a name's first letter, and
    // row[15] must be the blank before it.
    for (size_t column : {3u, 17u, 28u, 43u}) {
      EXPECT_NE(row[column - 1], ' ') << row;
      EXPECT_EQ(row[column - 2], ' ') << row;
    }
  }
  EXPECT_EQ(Row(13), "");
}

TEST_F(SystemShell, FullListingPausesAfterPrnResetAndEscEndsThere) {
  // Scan code 01h in the high byte and ASCII 1Bh in the low one: Esc. It has to be queued before
  // the run, because the listing stops for a key.
  pc.PushKey(0x011B);
  sim::RunResult r = Sys("/all");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(Row(7), "  BEEP");
  EXPECT_EQ(Row(22), "  PRNRESET");
  EXPECT_EQ(Row(23), "");  // the prompt, erased; PRNSCREEN and the seven after it never come
  EXPECT_EQ(Row(24), "");
  // Row 23, where the prompt stood: it was erased and the cursor put back at its start.
  EXPECT_EQ(pc.CursorRow(), 22);
  EXPECT_EQ(pc.KeysLeft(), 0u);
}

TEST_F(SystemShell, FullListingGoesOnAfterAnyOtherKey) {
  // The space bar, scan code 39h and ASCII 20h, stands for any key but Esc.
  pc.PushKey(0x3920);
  Sys("/ALL");
  // 6 head rows and 16 lines, then 8 more from the prompt's row 23: the
  // cursor would be on row 31, so the screen scrolled six times.
  EXPECT_EQ(Row(16), "  PRNRESET");
  // PRNSCREEN follows PRNRESET directly because the second part starts on the erased prompt's own
  // row. Rows 23 to 30 became 17 to 24 after the six scrolls, and row 25 is the fresh one.
  EXPECT_EQ(Rows(17, 9),
            (std::vector<std::string>{"  PRNSCREEN", "  PRNSTATUS", "  PROPER word1 [word2...]", "  SCROLL_LOCK on/off",
                                      "  SOUND frequency duration (in milliseconds, 1 sec = 1000 msec).",
                                      "  SPLITDATE M/D/N/Y", "  TEXTMODE 25/40/43", "  UPPER word1 [word2...]", ""}));
  // Sys filled the screen with 07h, so 03h at the first letter of each name can only come from the
  // listing.
  for (int r = 16; r < 24; ++r) EXPECT_EQ(pc.AttrAt(2, r), 0x03) << r;
}

// Every word-count line and parameter message as one line on row 1 in the
// start colour, and a refused command does nothing else: no wait, no sound,
// no store, no change of flags, cursor shape or mode.
TEST_F(SystemShell, RefusedCommandsPrintOneLineAndChangeNothing) {
  // A wrong number of words gives the syntax line and a bad word the parameter message; SPLITDATE
  // has one text for both. Parameters are checked from left to right: in "GOTO x 26" both are bad,
  // and the message is about X. The texts are compared character by character, so a reworded
  // message has to change here too.
  struct Case {
    const char* tail;
    const char* line;
  } cases[] = {
      {"BEEP x", "BEEP does not need any parameters."},
      {"BREAK", "BREAK on/off"},
      {"BREAK on off", "BREAK on/off"},
      {"BREAK maybe", "BREAK needs ON or OFF as parameter."},
      {"CAPSLOCK", "CAPSLOCK on/off"},
      {"CAPSLOCK on off", "CAPSLOCK on/off"},
      {"CAPSLOCK 1", "CAPSLOCK needs as ON or OFF as parameter."},
      {"CLEARBUFFER now", "CLEARBUFFER does not need any parameters."},
      {"CURSOR", "CURSOR on/off"},
      {"CURSOR dim", "CURSOR needs as ON or OFF as parameter."},
      {"CURSORSIZE", "CURSORSIZE half/full/normal"},
      {"CURSORSIZE big", "CURSORSIZE needs HALF, FULL or NORMAL as parameter."},
      {"DELAY", "DELAY seconds"},
      {"DELAY two", "DELAY needs a number as parameter."},
      {"GOTO 1", "GOTO x y"},
      {"GOTO 81 1", "GOTO needs a number as first parameter or the X number is incorrect."},
      {"GOTO 0 1", "GOTO needs a number as first parameter or the X number is incorrect."},
      {"GOTO x 26", "GOTO needs a number as first parameter or the X number is incorrect."},
      {"GOTO 1 26", "GOTO needs a number as second parameter or the Y number is incorrect."},
      {"INKEY x", "INKEY does not need any parameters."},
      {"KEYRAD 1 1 7", "KEYRAD x y color L/R"},
      {"KEYRAD 0 1 7 L", "KEYRAD needs a number as first parameter or the X number is incorrect."},
      {"KEYRAD 81 1 7 L", "KEYRAD needs a number as first parameter or the X number is incorrect."},
      {"KEYRAD 1 26 7 L", "KEYRAD needs a number as second parameter or the Y number is incorrect."},
      {"KEYRAD 1 1 red L", "KEYRAD needs a number as thirth parameter or the color attributeis incorrect."},
      {"LINEIN 7", "LINEIN color question"},
      {"LINEIN red Name?", "LINEIN needs a number as first parameter or the color attributeis incorrect."},
      {"LOWER", "LOWER word1 [word2...]"},
      {"NUMLOCK", "NUMLOCK on/off"},
      {"NUMLOCK yes", "NUMLOCK needs as ON or OFF as parameter."},
      {"CURPOS 1 2 3", "CURPOS x y"},
      {"CURPOS 81 1", "CURPOS needs a number as first parameter or the X number is incorrect."},
      {"CURPOS 1 0", "CURPOS needs a number as second parameter or the Y number is incorrect."},
      {"PRNREADY x", "PRNREADY does not need any parameters"},
      {"PRNRESET x", "PRNRESET does not need any parameters"},
      {"PRNSCREEN x", "PRNSCREEN does not need any parameters"},
      {"PRNSTATUS x", "PRNSTATUS does not need any parameters"},
      {"PROPER", "PROPER word1 [word2...]"},
      {"SCROLL_LOCK", "SCROLL_LOCK on/off"},
      {"SCROLL_LOCK of", "SCROLL_LOCK needs as ON or OFF as parameter."},
      {"SOUND 440", "SOUND frequency duration (in milliseconds, 1 sec = 1000 msec)."},
      {"SOUND x 500", "SOUND needs a number as first parameter or the frequency number is incorrect."},
      {"SOUND 440 y", "SOUND needs a number as second parameter or the duration number is incorrect."},
      {"SPLITDATE", "SPLITDATE needs M, D, N or Y as a parameter."},
      {"SPLITDATE M D", "SPLITDATE needs M, D, N or Y as a parameter."},
      {"SPLITDATE X", "SPLITDATE needs M, D, N or Y as a parameter."},
      {"TEXTMODE", "TEXTMODE 25/40/43"},
      {"TEXTMODE 50", "TEXTMODE needs 25, 40 or 43 as parameter."},
      {"UPPER", "UPPER word1 [word2...]"},
  };
  // Taken once before the loop, so a variable stored by one case fails that case and the ones
  // after it.
  const std::vector<std::string> vars = pc.MasterVars();
  // 20h is the Num Lock bit. With one bit set and the others clear, both a wrongly cleared and a
  // wrongly set flag would show.
  pc.SetKbdFlags(0x20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    // The screen is prepared here and the run goes through SysHere, since Sys would refill it with
    // 07h and the start colour 1Eh could not be checked.
    pc.FillScreen(' ', 0x1E);
    pc.SetCursor(0, 0);
    pc.SetCursorShape(0x06, 0x07);
    uint64_t before = pc.NowUs();
    sim::RunResult r = SysHere(c.tail);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(Row(1), c.line);
    EXPECT_EQ(pc.AttrAt(0, 0), 0x1E);
    EXPECT_EQ(Row(2), "");
    EXPECT_EQ(pc.CursorColumn(), 0);
    EXPECT_EQ(pc.CursorRow(), 1);
    // The clock is virtual and a refused run takes none of it, so even a short delay or wait for a
    // key would make the times differ.
    EXPECT_EQ(pc.NowUs(), before);
    EXPECT_EQ(pc.MasterVars(), vars);
    EXPECT_EQ(pc.Peek(bda::kSeg, bda::kKbdFlags), 0x20);
    EXPECT_EQ(pc.CursorShape(), 0x0607);
    EXPECT_EQ(pc.Peek(bda::kSeg, bda::kVideoMode), 3);
    EXPECT_TRUE(pc.speaker.empty());
    EXPECT_TRUE(pc.printScreens.empty());
  }
}

// The direction is checked after the colour is set: its message comes in
// the colour given.
TEST_F(SystemShell, KeyradDirectionMessageInTheColourGiven) {
  // Colour 30 is 1Eh. Position and colour are valid, so only the direction is refused. The message
  // stands at the cursor in row 1, and the empty row 5 shows that no frame was drawn at the cell
  // asked for.
  Sys("KEYRAD 10 5 30 Q");
  EXPECT_EQ(Row(1), "KEYRAD needs L or R as fourth parameter.");
  EXPECT_EQ(pc.AttrAt(0, 0), 30);
  EXPECT_EQ(Row(5), "");
}

}  // namespace
