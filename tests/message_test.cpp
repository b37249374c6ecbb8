#include "common/message.h"

#include <gtest/gtest.h>

#include "tests/sim_fixture.h"
#include "toolkit/console.h"

namespace {

class Messages : public SimTest {};

TEST_F(Messages, ThreeFormsInTheStartColour) {
  pc.FillScreen(' ', 0x1E);  // the cell under the cursor gives the console colour
  pc.SetCursor(0, 3);
  sim::RunResult r = RunCore([] {
    MessageLine("WRITEXY needs a number as first parameter or the X number is incorrect.");
    MessageJoined("ECHO needs a number as first parameter or the color attribute", "is incorrect.");
    MessageJoined("WRITEVERT needs a number as thirth parameter or the foreground-color ", "is incorrect.");
    MessageTwoRows("SOUNDLINE needs a number as first parameter or the X number", "is incorrect.");
    MessageTwoRows("MESSAGEBOX style\n\r", "is incorrect.");
  });
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(Row(4), "WRITEXY needs a number as first parameter or the X number is incorrect.");
  EXPECT_EQ(Row(5), "ECHO needs a number as first parameter or the color attributeis incorrect.");
  // 82 characters: the console wraps the last two onto the next row.
  const std::string vert = "WRITEVERT needs a number as thirth parameter or the foreground-color is incorrect.";
  ASSERT_EQ(vert.size(), 82u);
  EXPECT_EQ(Row(6), vert.substr(0, 80));
  EXPECT_EQ(Row(7), vert.substr(80));
  EXPECT_EQ(Row(8), "SOUNDLINE needs a number as first parameter or the X number");
  EXPECT_EQ(Row(9), "is incorrect.");
  EXPECT_EQ(Row(10), "MESSAGEBOX style");
  EXPECT_EQ(Row(11), "is incorrect.");
  EXPECT_EQ(Row(12), "");
  EXPECT_EQ(pc.CursorColumn(), 0);
  EXPECT_EQ(pc.CursorRow(), 11);
  for (int c = 0; c < 80; ++c) EXPECT_EQ(pc.AttrAt(c, 4), 0x1E);
}

TEST_F(Messages, TwoRowFormMovesDownFromTheColumnItEndsIn) {
  // Line feed then carriage return: the second piece starts in column 1
  // of the next row even when the first ends mid-row.
  sim::RunResult r = RunCore([] { MessageTwoRows("abc", "is incorrect."); });
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(Row(1), "abc");
  EXPECT_EQ(Row(2), "is incorrect.");
}

}  // namespace
