/*
 * Runs a screen command and checks that it succeeded or, for a message, that the screen holds the
 * expected text and nothing else changed.
 */
#include "tests/screen_fixture.h"

#include <vector>

void ScreenTest::Run(const std::string& tail) {
  sim::RunResult r = RunScreenProgram(tail);
  EXPECT_EQ(r.exitCode, 0) << tail;
  EXPECT_TRUE(r.failure.empty()) << tail << ": " << r.failure;
}

void ScreenTest::ExpectOnlyMessage(const std::string& tail, const std::string& printed) {
  SCOPED_TRACE(tail);
  constexpr uint8_t kStart = 0x1E;
  pc.FillScreen(' ', kStart);
  pc.SetCursor(0, 0);
  pc.speaker.clear();
  Run(tail);
  std::vector<std::string> rows;
  size_t from = 0;
  while (true) {
    size_t end = printed.find('\n', from);
    std::string line = printed.substr(from, end == std::string::npos ? std::string::npos : end - from);
    // A row filled to column 80 sends the cursor on before the line end.
    while (true) {
      // A line of 85 characters gives rows of 80 and 5; one of exactly 80 gives a full row and an
      // empty one.
      rows.push_back(line.substr(0, 80));
      if (line.size() < 80) break;
      line = line.substr(80);
    }
    if (end == std::string::npos) break;
    from = end + 1;
  }
  for (int r = 0; r < pc.Rows(); ++r) {
    std::string want = r < int(rows.size()) ? rows[size_t(r)] : "";
    want.resize(80, ' ');
    EXPECT_EQ(pc.RowText(r), want) << "row " << r + 1;
    for (int c = 0; c < 80; ++c) ASSERT_EQ(pc.AttrAt(c, r), kStart) << "column " << c + 1 << " row " << r + 1;
  }
  EXPECT_EQ(pc.CursorColumn(), 0);
  // The text is passed without a final line end, yet the cursor must stand below it: two rows
  // leave it at row 2, counted from 0.
  EXPECT_EQ(pc.CursorRow(), int(rows.size()));
  EXPECT_TRUE(pc.speaker.empty());
}
