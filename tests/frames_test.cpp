/*
 * Frames, growing boxes and lines are drawn on a simulated text screen and the cells are compared
 * with pictures written as strings. The fixture first fills the screen with dots, the drawing runs
 * inside RunCore, and the checks then read glyphs and attributes back. Glyphs, ColumnGlyphs and
 * AttrMarks count rows and columns from 1, as the drawing calls do, while pc.CharAt and pc.AttrAt
 * count from 0 and take the column first. The growing tests also hook pc.onWait, so they see the
 * screen at the pauses between frames and not just at the end.
 */
#include "toolkit/frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screen_rows.h"
#include "tests/sim_fixture.h"
#include "tests/text_helpers.h"
#include "toolkit/screen.h"

namespace {

class Frames : public SimTest {
 protected:
  // A dot marks a cell no drawing has touched, which keeps it distinct from the spaces that a
  // filled frame writes inside itself.
  Frames() { pc.FillScreen('.', 0x07); }
};

// ---- the four styles

struct StyleCase {
  uint8_t style;
  // The glyphs are UTF-8 strings, since each takes several bytes and does not fit in one char.
  const char* tl;
  const char* tr;
  const char* bl;
  const char* br;
  const char* h;
  const char* v;
};

class FrameStyles : public Frames, public ::testing::WithParamInterface<StyleCase> {};

// Appends the whole string n times, as a box glyph is more than one char; n of 0 gives an empty
// string.
std::string Times(const char* glyph, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += glyph;
  return s;
}

TEST_P(FrameStyles, FrameAndFilledFrame) {
  const StyleCase& c = GetParam();
  RunCore([&] {
    // The two frames stand exactly ten columns apart, 3 to 8 and 13 to 18, so one ten-column
    // picture serves both when the second is read from column 11.
    DrawFrame(3, 2, 8, 5, 14, 1, c.style);
    DrawFilledFrame(13, 2, 18, 5, 14, 1, c.style);
  });
  std::string top = std::string("..") + c.tl + Times(c.h, 4) + c.tr + "..";
  std::string bottom = std::string("..") + c.bl + Times(c.h, 4) + c.br + "..";
  std::vector<std::string> frame = {"..........",
                                    top,
                                    std::string("..") + c.v + "...." + c.v + "..",
                                    std::string("..") + c.v + "...." + c.v + "..",
                                    bottom,
                                    ".........."};
  // Only the two inner rows differ between the kinds: there the filled frame has spaces where the
  // plain one leaves the dots.
  std::vector<std::string> filled = frame;
  filled[2] = filled[3] = std::string("..") + c.v + "    " + c.v + "..";
  for (int r = 1; r <= 6; ++r) {
    EXPECT_EQ(Glyphs(pc, r, 1, 10), frame[r - 1]) << "frame, row " << r;
    EXPECT_EQ(Glyphs(pc, r, 11, 10), filled[r - 1]) << "filled, row " << r;
  }
  // The border, and the inside of the filled one, in the composed attribute.
  EXPECT_EQ(AttrMarks(pc, 2, 1, 10, 0x1E), "..xxxxxx..");
  // Colour 14 on 1 gives 1 * 16 + 14 = 0x1E. The plain frame leaves 0x07 inside, so just its two
  // sides are marked here.
  EXPECT_EQ(AttrMarks(pc, 3, 1, 10, 0x1E), "..x....x..");
  EXPECT_EQ(AttrMarks(pc, 3, 11, 10, 0x1E), "..xxxxxx..");
  EXPECT_EQ(AttrMarks(pc, 6, 11, 10, 0x1E), "..........");
}

INSTANTIATE_TEST_SUITE_P(Styles, FrameStyles,
                         ::testing::Values(StyleCase{1, "┌", "┐", "└", "┘", "─", "│"},
                                           StyleCase{2, "╔", "╗", "╚", "╝", "═", "║"},
                                           StyleCase{3, "╓", "╖", "╙", "╜", "─", "║"},
                                           StyleCase{4, "╒", "╕", "╘", "╛", "═", "│"}));

// ---- odd rectangles: the byte rule of the runs

struct ShapeCase {
  const char* name;
  uint8_t x1, y1, x2, y2;
  std::vector<std::string> frame;   // rows 1 to 5, columns 4 to 10
  std::vector<std::string> filled;  // the same with the inside blanked
};

class FrameShapes : public Frames, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(FrameShapes, DrawByTheSameSteps) {
  const ShapeCase& c = GetParam();
  RunCore([&] { DrawFrame(c.x1, c.y1, c.x2, c.y2, 7, 0, 2); });
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(Glyphs(pc, r, 4, 7), c.frame[r - 1]) << c.name << " frame, row " << r;
  // Without a fresh fill, the border left by the first drawing could pass for cells the filled
  // frame should have written.
  pc.FillScreen('.', 0x07);
  RunCore([&] { DrawFilledFrame(c.x1, c.y1, c.x2, c.y2, 7, 0, 2); });
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(Glyphs(pc, r, 4, 7), c.filled[r - 1]) << c.name << " filled, row " << r;
}

// The run between the corners is x2 - x1 - 1 taken as a byte. Two columns wide gives 6 - 5 - 1 = 0
// and no run; the reversed corners give 5 - 8 - 1 = -4, which is 252 and again shows as one
// character, at column 9 right after the corner at 8.
INSTANTIATE_TEST_SUITE_P(Shapes, FrameShapes,
                         ::testing::Values(ShapeCase{"two columns wide",
                                                     5,
                                                     2,
                                                     6,
                                                     4,
                                                     {".......", ".╔╗....", ".║║....", ".╚╝....", "......."},
                                                     {".......", ".╔╗....", ".║║....", ".╚╝....", "......."}},
                                           ShapeCase{"two rows high",
                                                     5,
                                                     2,
                                                     9,
                                                     3,
                                                     {".......", ".╔═══╗.", ".╚═══╝.", ".......", "......."},
                                                     {".......", ".╔═══╗.", ".╚═══╝.", ".......", "......."}},
                                           // A run of -1 is 255 as a byte, which gives one character.
                                           ShapeCase{"one column wide",
                                                     5,
                                                     2,
                                                     5,
                                                     4,
                                                     {".......", ".╗═....", ".║.....", ".╝═....", "......."},
                                                     {".......", ".╗═....", ".║ ....", ".╝═....", "......."}},
                                           ShapeCase{"corners in reverse order",
                                                     8,
                                                     2,
                                                     5,
                                                     4,
                                                     {".......", ".╗..╔═.", ".║..║..", ".╝..╚═.", "......."},
                                                     {".......", ".╗..╔═.", ".║..║ .", ".╝..╚═.", "......."}}),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter's name, so a new shape name may add spaces but no other
                           // punctuation.
                           std::string n;
                           for (const char* p = info.param.name; *p; ++p) n += (*p == ' ') ? '_' : *p;
                           return n;
                         });

TEST_F(Frames, PastColumn80OnToTheNextRowAndNothingPastTheScreen) {
  // The 80 by 25 text page takes 80 * 25 * 2 = 4000 bytes, so these offsets are the first ones
  // past the visible screen. The marker byte shows up any write that runs over the end.
  for (uint16_t off = 4000; off < 4400; ++off) pc.Poke(0xB800, off, 0xA5);
  RunCore([] {
    DrawFrame(76, 2, 84, 4, 15, 1, 1);
    DrawFilledFrame(76, 24, 84, 26, 15, 1, 1);
  });
  EXPECT_EQ(Glyphs(pc, 2, 73, 8), "...┌────");
  // Column 84 is 4 past the end of the row, so the right edge lands in column 4 of the row below.
  EXPECT_EQ(Glyphs(pc, 3, 1, 5), "───┐.");
  EXPECT_EQ(Glyphs(pc, 3, 73, 8), "...│....");
  EXPECT_EQ(Glyphs(pc, 4, 1, 5), "...│.");
  EXPECT_EQ(Glyphs(pc, 4, 73, 8), "...└────");
  EXPECT_EQ(Glyphs(pc, 5, 1, 5), "───┘.");
  // At the bottom the right side and the last row fall past the end.
  EXPECT_EQ(Glyphs(pc, 24, 73, 8), "...┌────");
  EXPECT_EQ(Glyphs(pc, 25, 1, 5), "───┐.");
  EXPECT_EQ(Glyphs(pc, 25, 73, 8), "...│    ");
  // ASSERT stops at the first changed byte, where EXPECT could report up to 400 of them.
  for (uint16_t off = 4000; off < 4400; ++off) ASSERT_EQ(pc.Peek(0xB800, off), 0xA5) << off;
}

// ---- growing

struct Box {
  int x1, y1, x2, y2;
  // EXPECT_EQ needs this comparison, and the stream operator below makes a failure print the
  // corners.
  bool operator==(const Box& o) const { return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2; }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")";
}

// The frame on the screen, by its one top-left and one bottom-right corner
// (each new frame covers the corners of the last).
Box FrameOnScreen(const sim::SimPc& pc) {
  Box b{0, 0, 0, 0};
  int corners = 0;
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) {
      // 0xC9 and 0xBC are the double corners ╔ and ╝ in code page 437, so this finds frames of
      // style 2 only. Adding 1 turns the 0-based cell into the coordinates the drawing calls take.
      if (pc.CharAt(c, r) == 0xC9) b.x1 = c + 1, b.y1 = r + 1, ++corners;
      if (pc.CharAt(c, r) == 0xBC) b.x2 = c + 1, b.y2 = r + 1, ++corners;
    }
  // No case expects the box of -1, so a blank screen or a leftover corner of an earlier frame
  // fails the comparison.
  return corners == 2 ? b : Box{-1, -1, -1, -1};
}

struct GrowCase {
  Box full;
  size_t pauses;
  std::vector<std::pair<size_t, Box>> shown;  // pause number from 1, frame on the screen then
};

class Grow : public Frames, public ::testing::WithParamInterface<GrowCase> {};

TEST_P(Grow, FramesWidenUntilEveryEdgeIsInPlace) {
  const GrowCase& c = GetParam();
  std::vector<Box> atPause;
  // The hook runs while the drawing code waits, which is the one moment an intermediate frame can
  // be seen before the next covers it.
  pc.onWait = [&](sim::SimPc& p) { atPause.push_back(FrameOnScreen(p)); };
  uint64_t took = 0;
  RunCore([&] {
    // The clock is read inside the run so that nothing but the growing is timed. The exact
    // comparison below also means that drawing itself takes no simulated time.
    uint64_t start = pc.NowUs();
    GrowFilledFrame(uint8_t(c.full.x1), uint8_t(c.full.y1), uint8_t(c.full.x2), uint8_t(c.full.y2), 15, 1, 2);
    took = pc.NowUs() - start;
  });
  ASSERT_EQ(atPause.size(), c.pauses);
  EXPECT_EQ(took, c.pauses * 10000u);  // about 10 ms between frames
  // A case lists selected pauses only; their numbers start at 1, hence the n - 1.
  for (const auto& [n, box] : c.shown) EXPECT_EQ(atPause[n - 1], box) << "pause " << n;
  EXPECT_EQ(FrameOnScreen(pc), c.full);
  for (int r = c.full.y1 + 1; r < c.full.y2; ++r) {
    EXPECT_EQ(Glyphs(pc, r, c.full.x1 + 1, c.full.x2 - c.full.x1 - 1),
              std::string(size_t(c.full.x2 - c.full.x1 - 1), ' '));
  }
}

// In the first case pause n shows columns 30 - n to 31 + n: 29 to 32 at pause 1, 11 to 50 at pause
// 19. The left edge then needs one more step, and that last frame has no pause after it. In the
// second, the columns are 16 - 2n to 15 + 2n, held at 10 and 20, so pause 3 ends at 20 and not 21.
INSTANTIATE_TEST_SUITE_P(
    Sizes, Grow,
    ::testing::Values(
        // One column a side: twice the height fits the width.
        GrowCase{{10, 5, 50, 15},
                 19,
                 {{1, {29, 9, 32, 12}}, {2, {28, 8, 33, 13}}, {5, {25, 5, 36, 15}}, {19, {11, 5, 50, 15}}}},
        // Two columns a side; the edges stop where they belong.
        GrowCase{{10, 5, 20, 15},
                 4,
                 {{1, {14, 9, 17, 12}}, {2, {12, 8, 19, 13}}, {3, {10, 7, 20, 14}}, {4, {10, 6, 20, 15}}}},
        // Too small to start in the middle: the full frame, a pause, again.
        GrowCase{{10, 5, 12, 6}, 1, {{1, {10, 5, 12, 6}}}}));

TEST_F(Frames, GrowWithoutPauseWhenTheSpeedGivesNoSteps) {
  int waits = 0;
  pc.onWait = [&](sim::SimPc&) { ++waits; };
  RunCore([] {
    // As a signed 16-bit value 65000 is 65000 - 65536 = -536. The waits drop to none, yet the
    // complete frame must still appear.
    GrowSpeed = 65;  // 65000 steps read as a signed 16-bit count: below 1
    GrowFilledFrame(10, 5, 50, 15, 15, 1, 2);
  });
  EXPECT_EQ(waits, 0);
  EXPECT_EQ(FrameOnScreen(pc), (Box{10, 5, 50, 15}));
}

// ---- lines

struct LineCase {
  bool vertical;
  // The ends may come in either order, and both orders must give the same line.
  uint8_t a, b, at;  // the two ends, and the row (or column) of the line
  uint8_t style;
  std::string want;  // one cell before the line to one after it
};

class Lines : public Frames, public ::testing::WithParamInterface<LineCase> {};

TEST_P(Lines, CoverEveryCellBetweenTheEnds) {
  const LineCase& c = GetParam();
  RunCore([&] {
    if (c.vertical)
      DrawColumnLine(c.at, c.a, c.b, 14, 0, c.style);
    else
      DrawRowLine(c.a, c.b, c.at, 14, 0, c.style);
  });
  // The window starts one cell before the lower end and takes in one after the higher. For 20 and
  // 10 it starts at 9 and holds 13 cells: a dot, 11 line cells and a dot.
  int from = std::min(c.a, c.b) - 1, count = std::abs(c.a - c.b) + 3;
  if (c.vertical) {
    EXPECT_EQ(ColumnGlyphs(pc, c.at, from, count), c.want);
    // AttrAt counts from 0, so row index from is the first cell of the line itself, not the dot
    // before it: for ends 3 and 9 it is 2, the third row.
    EXPECT_EQ(pc.AttrAt(c.at - 1, from), 0x0E);
  } else {
    EXPECT_EQ(Glyphs(pc, c.at, from, count), c.want);
    EXPECT_EQ(AttrMarks(pc, c.at, from, count, 0x0E), "." + std::string(size_t(count - 2), 'x') + ".");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Both, Lines,
    ::testing::Values(LineCase{false, 10, 20, 5, 1, ".───────────."}, LineCase{false, 20, 10, 5, 1, ".───────────."},
                      LineCase{false, 20, 10, 5, 2, ".═══════════."}, LineCase{false, 20, 10, 5, 3, ".───────────."},
                      LineCase{true, 3, 9, 7, 2, ".║║║║║║║."}, LineCase{true, 9, 3, 7, 2, ".║║║║║║║."},
                      LineCase{true, 9, 3, 7, 1, ".│││││││."}));

TEST_F(Frames, RowLinePastColumn80GoesOnInTheNextRow) {
  // Ten cells from column 75: six fit up to column 80, and the other four open row 4.
  RunCore([] { DrawRowLine(84, 75, 3, 14, 0, 2); });
  EXPECT_EQ(Glyphs(pc, 3, 74, 7), ".══════");
  EXPECT_EQ(Glyphs(pc, 4, 1, 5), "════.");
}

// ---- the border texts of the console boxes

std::string Borders() {
  std::string s;
  for (const Text& t : BorderTexts) {
    // A wrong length comes back as a message in place of the glyphs, so it can match no expected
    // string and the failure names the length.
    if (t.len != 1) return "length " + std::to_string(t.len);
    s += harness::Cp437ToUtf8(uint8_t(t.ch[0]));
  }
  return s;
}

TEST_F(Frames, SetBoxCharsTakesOnlyTheExactNames) {
  // The glyphs stand in the order of BorderTexts: top left, bottom left, vertical, horizontal,
  // bottom right, top right.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Single", "┌└│─┘┐"}, {"Double", "╔╚║═╝╗"},  {"Left", "╓╙║─╜╖"},  {"Upper", "╒╘│═╛╕"},
      {"single", "╔╚║═╝╗"}, {"Singles", "╔╚║═╝╗"}, {"Doubl", "╔╚║═╝╗"}, {"", "╔╚║═╝╗"},
  };
  for (const auto& [name, want] : cases) {
    std::string got;
    RunCore([&] {
      // Each case starts from the double border, so its result does not hang on the case before
      // it. A name that differs in case or length must still show double afterwards.
      SetBoxChars(T("Double"));
      SetBoxChars(T(name));
      got = Borders();
    });
    EXPECT_EQ(got, want) << name;
  }
}

}  // namespace
