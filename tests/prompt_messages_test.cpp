// The syntax lines and parameter messages of ASK, MENU, CLOCK, COUNT and
// DATE: exact bytes, and nothing drawn, stored or waited for before every
// parameter has passed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/prompt_fixture.h"

namespace {

// The base fixture fills the screen with dots. This class fills it with blanks instead, so that a
// row nobody wrote to compares equal to an empty string.
class PromptMessages : public PromptTest {
 protected:
  PromptMessages() { pc.FillScreen(' ', 0x07); }
};

// Each tail runs on a freshly blanked screen, and every trace a run could leave is then compared:
// text, colors, cursor, master environment, speaker and waits.
TEST_F(PromptMessages, EachRefusalPrintsItsTextAndDoesNothingElse) {
  // The numbers sit just outside what is accepted: X 0 and 81, Y 0 and 26, count -1 and 2501. Too
  // few or too many words normally give the syntax line, but MENU 10 5 gets as far as the check of
  // its third parameter. An empty row2 stands for a message of one line.
  struct Case {
    const char* tail;
    const char* row1;
    const char* row2;
  } cases[] = {
      {"ASK", "ASK character(s)", ""},
      {"COUNT 10 5 14 3", "COUNT x y color count F/B", ""},
      {"COUNT 10 5 14 3 F x", "COUNT x y color count F/B", ""},
      {"COUNT 0 5 14 3 F", "COUNT needs a number as first parameter or the X number is incorrect.", ""},
      {"COUNT 81 5 14 3 F", "COUNT needs a number as first parameter or the X number is incorrect.", ""},
      {"COUNT x 5 14 3 F", "COUNT needs a number as first parameter or the X number is incorrect.", ""},
      {"COUNT 10 26 14 3 F", "COUNT needs a number as second parameter or the Y number is incorrect.", ""},
      {"COUNT 10 5 14a 3 F", "COUNT needs a number as thirth parameter or the color attributeis incorrect.", ""},
      {"COUNT 10 5 14 2501 F", "COUNT needs a number as fourth parameter or the count-number is incorrect.", ""},
      {"COUNT 10 5 14 -1 F", "COUNT needs a number as fourth parameter or the count-number is incorrect.", ""},
      {"COUNT 10 5 14 3 X", "COUNT needs F or B as fifth parameter.", ""},
      {"COUNT 10 5 14 3 FB", "COUNT needs F or B as fifth parameter.", ""},
      {"CLOCK 14", "CLOCK color character(s)", ""},
      {"CLOCK x Y", "CLOCK needs a number as first parameter or the color attributeis incorrect.", ""},
      {"DATE 1 25", "DATE x y color", ""},
      {"DATE 1 25 15 x", "DATE x y color", ""},
      {"DATE 0 25 15", "DATE needs a number as first parameter or the X number is incorrect.", ""},
      {"DATE 1 0 15", "DATE needs a number as second parameter or the Y number is incorrect.", ""},
      {"DATE 1 25 $G", "DATE needs a number as third parameter or the color attributeis incorrect.", ""},
      {"MENU 10", "MENU x y totalchoices choice1 [choice2...]", ""},
      {"MENU 10 5", "MENU needs a number as third parameter or the totalchoices number", "is incorrect."},
      {"MENU 0 5 1 A", "MENU needs a number as first parameter or the X number is incorrect.", ""},
      {"MENU 81 5 1 A", "MENU needs a number as first parameter or the X number is incorrect.", ""},
      {"MENU 10 26 1 A", "MENU needs a number as second parameter or the Y number is incorrect.", ""},
      {"MENU 10 5 23 A", "MENU needs a number as third parameter or the totalchoices number", "is incorrect."},
      {"MENU 10 5 0 A", "MENU needs a number as third parameter or the totalchoices number", "is incorrect."},
      {"MENU 10 5 x A", "MENU needs a number as third parameter or the totalchoices number", "is incorrect."},
      // The first failing parameter speaks; later ones are not looked at.
      {"COUNT 0 0 x -1 X", "COUNT needs a number as first parameter or the X number is incorrect.", ""},
  };
  // Taken once before the loop: no refusal may change the master environment, so the same copy
  // serves every case.
  const std::vector<std::string> vars = pc.MasterVars();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    pc.FillScreen(' ', 0x07);
    pc.SetCursor(0, 0);
    pc.speaker.clear();
    int waits = 0;
    // Counts each wait the model reports. No keys are queued either, so a command that went on to
    // read one would end as a failed run.
    pc.onWait = [&waits](sim::SimPc&) { ++waits; };
    sim::RunResult r = Run(c.tail);
    // The callback holds a reference to this pass's counter, so it has to go before the counter
    // does.
    pc.onWait = nullptr;
    // A refusal ends with exit code 0, the same as success; only the screen tells them apart.
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(Row(1), c.row1);
    EXPECT_EQ(Row(2), c.row2);
    for (int row = 3; row <= 25; ++row) EXPECT_EQ(Row(row), "") << row;
    // AttrAt counts rows from 0 where Row counts from 1, so this is the message's first row, which
    // must keep the fill color.
    for (int col = 0; col < 80; ++col) EXPECT_EQ(pc.AttrAt(col, 0), 0x07) << col;
    EXPECT_EQ(pc.CursorColumn(), 0);
    // The cursor row counts from 0 too: one printed line leaves it at 1, the two-line totalchoices
    // message at 2.
    EXPECT_EQ(pc.CursorRow(), std::string(c.row2).empty() ? 1 : 2);
    EXPECT_EQ(pc.MasterVars(), vars);
    EXPECT_TRUE(pc.speaker.empty());
    EXPECT_EQ(waits, 0);
  }
}

}  // namespace
