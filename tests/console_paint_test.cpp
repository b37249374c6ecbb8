// A rectangle painted through the console must leave every cell and the
// cursor as the same steps written one console write at a time would, in
// every place it can be drawn and on every screen: cells are stored
// directly, and the scrolls of steps that end on the window's last cell
// are worked out rather than made.
#include "toolkit/console_paint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sim_fixture.h"
#include "tests/text_helpers.h"
#include "toolkit/console.h"

namespace {

struct Rect {
  int x1, y1, x2, y2;
};

// A video mode on an adapter, with a row count.
struct Screen {
  sim::Adapter adapter;
  int mode, rows;
};

class ConsolePaint : public SimTest, public ::testing::WithParamInterface<Screen> {
 protected:
  ConsolePaint() : SimTest(GetParam().adapter) {}

  std::vector<uint8_t> Paint(const Rect& r, const std::vector<std::string>& texts, bool byWrites,
                             bool ctrlBreak = false) {
    pc.SetMode(uint8_t(GetParam().mode));
    if (GetParam().rows != 25) pc.SetRows(GetParam().rows);
    for (int i = 0; i < 4000; ++i) pc.PokeW(pc.VideoSeg(), uint16_t(i * 2), uint16_t(0x1700 + 'a' + i % 26));
    pc.SetCursor(3, 4);
    sim::RunResult run = RunCore([&] {
      if (ctrlBreak) pc.PushCtrlBreak();
      Text t[9];
      for (int i = 0; i < 9; ++i) t[i] = T(texts[size_t(i)]);
      PaintPieces p = {&t[0], &t[1], &t[2], &t[3], &t[4], &t[5], &t[6], &t[7], &t[8]};
      SetConsoleColor(0x4E);
      if (byWrites)
        PaintRectangleByWrites(uint8_t(r.x1), uint8_t(r.y1), uint8_t(r.x2), uint8_t(r.y2), p);
      else
        PaintRectangle(uint8_t(r.x1), uint8_t(r.y1), uint8_t(r.x2), uint8_t(r.y2), p);
    });
    EXPECT_EQ(run.exitCode, ctrlBreak ? 255 : 0);
    std::vector<uint8_t> seen;
    for (uint16_t i = 0; i < 8000; ++i) seen.push_back(pc.Peek(pc.VideoSeg(), i));
    seen.push_back(uint8_t(pc.CursorColumn()));
    seen.push_back(uint8_t(pc.CursorRow()));
    return seen;
  }
};

TEST_P(ConsolePaint, EveryRectangleAsTheWritesOneByOne) {
  const Rect rects[] = {
      {1, 1, 10, 5},    {5, 3, 5, 3},     {5, 3, 6, 3},    {5, 3, 5, 9},     {71, 2, 80, 6},
      {71, 21, 79, 25}, {1, 25, 80, 25},  {80, 1, 80, 25}, {1, 1, 80, 24},   {1, 1, 80, 25},
      {10, 5, 3, 9},    {10, 9, 20, 4},   {35, 2, 40, 6},  {38, 20, 40, 25}, {39, 3, 50, 4},
      {80, 25, 80, 25}, {1, 24, 80, 25},  {10, 5, 80, 25}, {80, 20, 80, 25}, {1, 3, 40, 25},
      {1, 1, 80, 50},   {30, 40, 80, 50}, {1, 49, 80, 50}, {40, 25, 40, 25}, {1, 1, 40, 25},
  };
  const std::vector<std::string> glyphs = {".", "-", "=", "<", ">", "1", "2", "3", "4"};
  const std::vector<std::string> longer = {"ab", "-", "=", "<", ">", "1", "2", "3", "4"};
  {
    for (const Rect& r : rects) {
      for (const auto* texts : {&glyphs, &longer}) {
        SCOPED_TRACE(std::to_string(r.x1) + "," + std::to_string(r.y1) + "-" + std::to_string(r.x2) + "," +
                     std::to_string(r.y2) + " " + (*texts)[0]);
        std::vector<uint8_t> direct = Paint(r, *texts, false);
        EXPECT_EQ(direct, Paint(r, *texts, true));
      }
    }
  }
}

// A Ctrl-Break waiting ends the drawing at its first write, where the ^C
// then stands.
TEST_P(ConsolePaint, ACtrlBreakWaitingEndsItAtTheFirstWrite) {
  const std::vector<std::string> glyphs = {".", "-", "=", "<", ">", "1", "2", "3", "4"};
  std::vector<uint8_t> direct = Paint({20, 5, 30, 9}, glyphs, false, true);
  EXPECT_EQ(Row(5).substr(19, 2), "^C");
  EXPECT_EQ(direct, Paint({20, 5, 30, 9}, glyphs, true, true));
}

// The whole screen: four scrolls leave the inside on all but the last four
// rows with the sides at both ends, the bottom row, two rows with only
// their sides or bottom corners, and a blank last row in the console
// colour.
TEST_P(ConsolePaint, TheWholeScreenScrollsFourTimes) {
  const int columns = GetParam().mode == 1 ? 40 : 80, rows = GetParam().rows;
  const std::vector<std::string> glyphs = {".", "-", "=", "<", ">", "1", "2", "3", "4"};
  Paint({1, 1, columns, rows}, glyphs, false);
  const std::string inner(size_t(columns - 2), '.');
  EXPECT_EQ(Row(1), "<" + inner + ">");
  EXPECT_EQ(Row(rows - 4), Row(1));
  EXPECT_EQ(Row(rows - 3), "<" + std::string(size_t(columns - 2), '=') + ">");
  EXPECT_EQ(Row(rows - 2), "<" + std::string(size_t(columns - 2), ' ') + ">");
  EXPECT_EQ(Row(rows - 1), "2" + std::string(size_t(columns - 2), ' ') + "4");
  EXPECT_EQ(Row(rows), "");
  EXPECT_EQ(pc.Peek(pc.VideoSeg(), uint16_t((rows - 1) * columns * 2 + 1)), 0x4E);
  EXPECT_EQ(pc.CursorColumn(), 0);
  EXPECT_EQ(pc.CursorRow(), rows - 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, ConsolePaint,
                         ::testing::Values(Screen{sim::Adapter::Vga, 3, 25}, Screen{sim::Adapter::Vga, 1, 25},
                                           Screen{sim::Adapter::Vga, 3, 50}, Screen{sim::Adapter::Cga, 3, 25}));

}  // namespace
