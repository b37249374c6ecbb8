// MENU and the pick list behind it, with scripted keys and mouse: the key
// table, scrolling, placement near the bottom and the choice as exit code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/prompt_fixture.h"
#include "toolkit/pick_list.h"

namespace {

const uint16_t kEnter = 0x1C0D, kEsc = 0x011B;
const uint16_t kUp = 0x4800, kDown = 0x5000, kHome = 0x4700, kEnd = 0x4F00, kPgUp = 0x4900, kPgDn = 0x5100;
const uint16_t kLeft = 0x4B00, kF1 = 0x3B00, kLetter = 0x1E61;

// MENU's colours: frame white on light grey, entries black on light grey,
// the highlighted one white on blue.
constexpr uint8_t kFrame = 0x7F, kPlain = 0x70, kHigh = 0x1F;

class Menu : public PromptTest {
 public:
  explicit Menu(int rows = 25) : PromptTest(sim::Adapter::Vga, rows) {}

  // "MENU x y n E1 E2 ... En": entry texts that tell their number.
  static std::string Line(int x, int y, int n, int words = -1) {
    std::string s = "MENU " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(n);
    for (int i = 1; i <= (words < 0 ? n : words); ++i) s += " E" + std::to_string(i);
    return s;
  }

  int RunKeys(const std::string& tail, const std::vector<uint16_t>& keys) {
    for (uint16_t k : keys) pc.PushKey(k);
    sim::RunResult r = Run(tail);
    EXPECT_EQ(pc.KeysLeft(), 0u) << tail;
    return r.exitCode;
  }

  // The inside of the frame on row `row` (from 1), from column x1 + 1,
  // right blanks trimmed.
  std::string Inside(int x1, int row, int width) const {
    std::string s = pc.RowText(row - 1).substr(x1, width);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }

  // The row (from 1) whose first inside cell has the highlight, or 0.
  int HighlightedRow(int x1) const {
    int found = 0;
    for (int r = 0; r < pc.Rows(); ++r) {
      if (pc.AttrAt(x1, r) == kHigh) {
        EXPECT_EQ(found, 0) << "two rows highlighted";
        found = r + 1;
      }
    }
    return found;
  }
};

TEST_F(Menu, RedGreenBlueAtColumn10Row5) {
  EXPECT_EQ(RunKeys("MENU 10 5 3 Red Green Blue", {kEsc}), 0);
  // W is 7 (Green and its blank, plus 1): the frame is 13 columns wide.
  EXPECT_EQ(pc.RowText(4).substr(8, 15), ".\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB.");
  EXPECT_EQ(pc.RowText(5).substr(8, 15), ".\xBA   Red     \xBA.");
  EXPECT_EQ(pc.RowText(6).substr(8, 15), ".\xBA   Green   \xBA.");
  EXPECT_EQ(pc.RowText(7).substr(8, 15), ".\xBA   Blue    \xBA.");
  EXPECT_EQ(pc.RowText(8).substr(8, 15), ".\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC.");
  EXPECT_EQ(Row(4), std::string(80, '.'));
  EXPECT_EQ(Row(10), std::string(80, '.'));
  for (int c = 9; c <= 21; ++c) {
    EXPECT_EQ(pc.AttrAt(c, 4), kFrame) << c;
    EXPECT_EQ(pc.AttrAt(c, 8), kFrame) << c;
    EXPECT_EQ(pc.AttrAt(c, 5), c == 9 || c == 21 ? kFrame : kHigh) << c;
    EXPECT_EQ(pc.AttrAt(c, 6), c == 9 || c == 21 ? kFrame : kPlain) << c;
  }
  EXPECT_EQ(pc.CursorColumn() + pc.CursorRow(), 0);  // the cursor never moves
}

std::vector<uint16_t> Times(int n, uint16_t key) { return std::vector<uint16_t>(n, key); }
std::vector<uint16_t> Cat(std::vector<uint16_t> a, const std::vector<uint16_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct KeyCase {
  int count;
  std::vector<uint16_t> keys;  // Enter follows
  int choice;
  int topEntry;  // entry on the first inside row
};

TEST_F(Menu, EveryRowOfTheKeyTable) {
  const KeyCase cases[] = {
      // Every entry visible: Down and Up wrap.
      {3, {}, 1, 1},
      {3, {kDown}, 2, 1},
      {3, {kDown, kDown, kDown}, 1, 1},
      {3, {kUp}, 3, 1},
      {3, {kDown, kDown, kHome}, 1, 1},
      {3, {kEnd}, 3, 1},
      {3, {kPgDn}, 3, 1},
      {3, {kEnd, kPgUp}, 1, 1},
      {3, {kDown, kPgDn, kPgDn}, 3, 1},
      {3, {kLetter, kLeft, kF1, 0x0F00, 0x3920}, 1, 1},  // nothing
      // Twelve entries, ten rows: no wrap, the list scrolls.
      {12, Times(10, kDown), 11, 2},
      {12, Times(11, kDown), 12, 3},
      {12, Times(12, kDown), 12, 3},
      {12, {kUp}, 1, 1},
      {12, {kEnd}, 12, 3},
      {12, {kEnd, kUp, kUp, kUp}, 9, 3},
      {12, Cat({kEnd}, Times(10, kUp)), 2, 2},
      {12, {kEnd, kHome}, 1, 1},
      {12, {kPgDn}, 11, 3},
      {12, {kPgDn, kPgDn}, 12, 3},
      {12, {kPgDn, kPgUp}, 1, 1},
      {12, {kEnd, kPgUp}, 2, 1},
      {12, {kDown, kDown, kPgUp}, 1, 1},
      // Twenty-two: PgDn and PgUp near both ends.
      {22, {kPgDn}, 11, 11},
      {22, {kPgDn, kPgDn}, 21, 13},
      {22, {kPgDn, kPgDn, kPgDn}, 22, 13},
      {22, {kEnd, kPgUp}, 12, 3},
      {22, {kEnd, kPgUp, kPgUp}, 2, 1},
      {22, {kEnd, kPgUp, kPgUp, kPgUp}, 1, 1},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " entries, " << c.keys.size() << " keys, choice " << c.choice);
    std::vector<uint16_t> keys = c.keys;
    keys.push_back(kEnter);
    EXPECT_EQ(RunKeys(Line(10, 5, c.count), keys), c.choice);
    EXPECT_EQ(Inside(10, 6, 6), "   E" + std::to_string(c.topEntry)) << "top";
    EXPECT_EQ(HighlightedRow(10), 6 + c.choice - c.topEntry);
  }
}

TEST_F(Menu, ScrollMarksStandOnTheRightEdge) {
  const char kEdge = '\xBA', kUpMark = '\x18', kDownMark = '\x19';
  struct Case {
    int downs;
    char first, last;  // column X2 on the first and the last inside row
  } cases[] = {{0, kEdge, kDownMark}, {10, kUpMark, kDownMark}, {11, kUpMark, kEdge}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.downs);
    pc.FillScreen('.', 0x07);
    RunKeys(Line(10, 5, 12), Cat(Times(c.downs, kDown), {kEsc}));
    // W is 5 ("E12 " plus 1): X2 is column 20, rows 5 to 16.
    EXPECT_EQ(char(pc.CharAt(19, 5)), c.first);
    EXPECT_EQ(char(pc.CharAt(19, 14)), c.last);
    EXPECT_EQ(pc.AttrAt(19, 5), kFrame);
    EXPECT_EQ(pc.AttrAt(19, 14), kFrame);
    EXPECT_EQ(char(pc.CharAt(19, 15)), '\xBC');
    EXPECT_EQ(Row(17), std::string(80, '.'));
  }
}

struct LowCase {
  int y;       // MENU's top row
  int count;   // entries
  int choice;  // after five Downs
  int frameTop, frameBottom;
};

// Five Downs, then Enter: the frame's rows, and the highlight on the row
// where the steps left it.
void CheckLow(Menu& t, sim::SimPc& pc, const LowCase& c) {
  SCOPED_TRACE(testing::Message() << pc.Rows() << " rows, y " << c.y << ", " << c.count << " entries");
  pc.FillScreen('.', 0x07);
  EXPECT_EQ(t.RunKeys(Menu::Line(3, c.y, c.count), Cat(Times(5, kDown), {kEnter})), c.choice);
  EXPECT_EQ(char(pc.CharAt(2, c.frameTop - 1)), '\xC9');
  EXPECT_EQ(char(pc.CharAt(2, c.frameBottom - 1)), '\xC8');
  EXPECT_EQ(char(pc.CharAt(2, c.frameTop - 2)), '.');
  if (c.frameBottom < pc.Rows()) {
    EXPECT_EQ(pc.RowText(c.frameBottom), std::string(80, '.'));
  }
  int rows = c.frameBottom - c.frameTop - 1;
  int top = c.choice > rows ? c.choice - rows + 1 : 1;
  EXPECT_EQ(t.HighlightedRow(3), c.frameTop + 1 + c.choice - top);
}

TEST_F(Menu, PlacedLowOnA25RowScreenTheListShrinks) {
  const LowCase cases[] = {
      {20, 10, 6, 20, 25},  // four rows, scrolling
      {23, 3, 3, 23, 25},   // one row, scrolling: no wrap
      {24, 3, 3, 23, 25},   // no entry row would fit: the frame moves up
      {25, 1, 1, 23, 25},   // one entry that wraps onto itself
  };
  for (const LowCase& c : cases) CheckLow(*this, pc, c);
}

class Menu43 : public Menu {
 protected:
  Menu43() : Menu(43) {}
};

TEST_F(Menu43, PlacedLowOnA43RowScreenTheListHasRoom) {
  const LowCase cases[] = {
      {25, 10, 6, 25, 36},
      {25, 22, 6, 25, 36},
  };
  for (const LowCase& c : cases) CheckLow(*this, pc, c);
}

TEST_F(Menu, ChoiceWordsAndTotalchoices) {
  // Only the low eight bits of x: 266 is column 10.
  EXPECT_EQ(RunKeys("MENU 266 5 1 A", {kEnter}), 1);
  EXPECT_EQ(pc.RowText(4).substr(8, 11), ".\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB.");
  EXPECT_EQ(Inside(10, 6, 6), "   A");

  pc.FillScreen('.', 0x07);
  EXPECT_EQ(RunKeys("MENU 10 5 2 Red Green Blue", {kDown, kDown, kDown, kEnter}), 2);
  EXPECT_EQ(Inside(10, 6, 10), "   Red");
  EXPECT_EQ(Inside(10, 7, 10), "   Green");
  EXPECT_EQ(char(pc.CharAt(9, 7)), '\xC8');

  // More choices than words: the rest are empty lines, and can be chosen.
  pc.FillScreen('.', 0x07);
  EXPECT_EQ(RunKeys("MENU 10 5 4 Red", {kEnd, kEnter}), 4);
  EXPECT_EQ(Inside(10, 9, 6), "");
  EXPECT_EQ(pc.RowText(5).substr(9, 11), "\xBA   Red   \xBA");  // W is 5

  // Words after the 22nd are never shown, and change nothing.
  pc.FillScreen('.', 0x07);
  EXPECT_EQ(RunKeys(Menu::Line(10, 2, 22) + " A-much-longer-23rd-word", {kEnd, kEnter}), 22);
  EXPECT_EQ(Inside(10, 12, 6), "   E22");
  EXPECT_EQ(pc.RowText(2).substr(9, 11), "\xBA   E13   \x18");  // W is 5, from E22
}

// Mouse actions, a tenth of a second apart, then Enter: moves and buttons
// are measured from the pointer's home, where each read of a key puts it.
struct MouseAct {
  char kind;  // 'm' move by (a, b) cells, 'b' button a pressed and let go
  int a, b;
};

struct MouseCase {
  int count;
  std::vector<MouseAct> acts;
  int exitCode;
  int choice;  // highlighted at the end
  int topEntry;
};

TEST_F(Menu, MouseMovesStepWithoutWrappingAndTheRightButtonChooses) {
  const MouseAct kMouseDown{'m', 0, 3}, kMouseUp{'m', 0, -1}, kRight{'b', 1, 0};
  const MouseCase cases[] = {
      {3, {kMouseDown}, 2, 2, 1},
      {3, {kMouseDown, kMouseDown, kMouseDown}, 3, 3, 1},  // stops at the end
      {3, {kMouseUp}, 1, 1, 1},                            // and at the start
      {3, {kMouseDown, kMouseDown, kMouseUp}, 2, 2, 1},
      {12, std::vector<MouseAct>(10, kMouseDown), 11, 11, 2},
      {3, {kMouseDown, kRight}, 2, 2, 1},  // the right button ends the list like Enter
      {3, {kRight}, 1, 1, 1},
      // The left button and sideways moves do nothing; a move of two rows
      // down is not yet a step.
      {3, {{'b', 0, 0}, {'m', -2, 0}, {'m', 3, 0}, {'m', 0, 2}}, 1, 1, 1},
  };
  for (const MouseCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " entries, " << c.acts.size() << " mouse actions");
    pc.FillScreen('.', 0x07);
    uint64_t at = 0;
    bool ended = false;
    for (const MouseAct& m : c.acts) {
      at += 100000;
      if (m.kind == 'm') {
        pc.MouseBy(m.a, m.b, at);
      } else {
        pc.MouseButton(m.a, true, at);
        pc.MouseButton(m.a, false, at + 50000);
        ended = ended || m.a == 1;
      }
    }
    if (!ended) pc.PushKey(kEnter, at + 500000);
    EXPECT_EQ(RunKeys(Line(10, 5, c.count), {}), c.exitCode);
    EXPECT_EQ(pc.MouseEventsLeft(), 0u);
    EXPECT_EQ(Inside(10, 6, 6), "   E" + std::to_string(c.topEntry));
    EXPECT_EQ(HighlightedRow(10), 6 + c.choice - c.topEntry);
  }
}

TEST_F(Menu, EscEndsWithZeroWhateverIsHighlighted) {
  EXPECT_EQ(RunKeys("MENU 10 5 3 Red Green Blue", {kDown, kEsc}), 0);
  EXPECT_EQ(HighlightedRow(10), 7);
  EXPECT_EQ(RunKeys("MENU 10 5 3 Red Green Blue", {kDown, kEnter}), 2);
}

TEST_F(Menu, KeysThatRunOutEndTheRunAsAFailure) {
  pc.PushKey(kDown);
  sim::RunResult r = Run("MENU 10 5 3 Red Green Blue", true);
  EXPECT_NE(r.failure, "");
  EXPECT_EQ(HighlightedRow(10), 7);  // drawn and stepped before the keys ran out
}

// The pick list itself takes up to 255 entries: the last one must be
// reachable without the entry number wrapping in a byte.
TEST_F(Menu, AListOf255EntriesReachesItsLastOne) {
  static uint8_t entries[255][4];
  for (int i = 0; i < 255; ++i) {
    std::string t = std::to_string(i + 1);
    entries[i][0] = uint8_t(t.size());
    for (size_t k = 0; k < t.size(); ++k) entries[i][1 + k] = uint8_t(t[k]);
  }
  pc.PushKey(kEnd);
  pc.PushKey(kUp);
  pc.PushKey(kDown);
  pc.PushKey(kEsc);
  uint8_t key = 0, choice = 0;
  sim::RunResult r = RunCore([&] {
    PickSetup.left = 10;
    PickSetup.top = 5;
    PickList(&entries[0][0], 3, 255);
    key = PickLastKey;
    choice = PickChoice;
  });
  EXPECT_TRUE(r.failure.empty()) << r.failure;
  EXPECT_EQ(key, 27);
  EXPECT_EQ(choice, 255);
  EXPECT_EQ(Inside(10, 6, 7), "   246");
  EXPECT_EQ(Inside(10, 15, 7), "   255");
}

}  // namespace
