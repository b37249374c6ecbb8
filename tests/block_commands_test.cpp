// FILL, SAVESCREEN and RESTORESCREEN as a batch file sees them, and the
// store file that carries a screen from one run to a later one.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sim/sim_fs.h"
#include "tests/screen_fixture.h"

namespace {

// A header, the 4000 bytes of 25 rows, the cursor and padding.
constexpr size_t kStoreBytes = 4024;

class BlockCommands : public ScreenTest {
 protected:
  explicit BlockCommands(sim::Adapter a = sim::Adapter::Vga, int rows = 25) : ScreenTest(a, rows) {
    pc.FillScreen('.', 0x07);
    pc.SetCursor(0, 0);
  }
};

TEST_F(BlockCommands, MessagesAndSyntaxLines) {
  const MessageCase cases[] = {
      {"FILL 1 1 10 5 31 + - + : + - + :", "FILL x1 y1 x2 y2 color char1..char9"},
      {"FILL 0 1 10 5 31 + - + : + - + : .", "FILL needs a number as first parameter or the X1 number is incorrect."},
      {"FILL 1 26 10 5 31 + - + : + - + : .", "FILL needs a number as second parameter or the Y1 number is incorrect."},
      {"FILL 1 1 81 5 31 + - + : + - + : .", "FILL needs a number as third parameter or the X2 number is incorrect."},
      {"FILL 1 1 10 x 31 + - + : + - + : .", "FILL needs a number as fourth parameter or the Y2 number is incorrect."},
      {"FILL 1 1 10 5 3x + - + : + - + : .",
       "FILL needs a number as fifth parameter or the color attributeis incorrect."},
      {"COPYBLOCK 1 1 10 3 5", "COPYBLOCK x1 y1 x2 y2 x y"},
      {"COPYBLOCK 0 1 10 3 5 2", "COPYBLOCK needs a number as first parameter or the X1 number is incorrect."},
      {"COPYBLOCK 1 $1A 10 3 5 2", "COPYBLOCK needs a number as second parameter or the Y1 number is incorrect."},
      {"COPYBLOCK 1 1 -1 3 5 2", "COPYBLOCK needs a number as third parameter or the X2 number is incorrect."},
      {"COPYBLOCK 1 1 10 3y 5 2", "COPYBLOCK needs a number as fourth parameter or the Y2 number is incorrect."},
      {"COPYBLOCK 1 1 10 3 337 2", "COPYBLOCK needs a number as fifth parameter or the X number is incorrect."},
      {"COPYBLOCK 1 1 10 3 5 26", "COPYBLOCK needs a number as sixth parameter or the Y number is incorrect."},
      {"MOVEBLOCK 1 1 10 3 5 2 7", "MOVEBLOCK x1 y1 x2 y2 x y"},
      {"MOVEBLOCK 81 1 10 3 5 2", "MOVEBLOCK needs a number as first parameter or the X1 number is incorrect."},
      {"MOVEBLOCK 1 0 10 3 5 2", "MOVEBLOCK needs a number as second parameter or the Y1 number is incorrect."},
      {"MOVEBLOCK 1 1 x 3 5 2", "MOVEBLOCK needs a number as third parameter or the X2 number is incorrect."},
      {"MOVEBLOCK 1 1 10 30 5 2", "MOVEBLOCK needs a number as fourth parameter or the Y2 number is incorrect."},
      {"MOVEBLOCK 1 1 10 3 0 2", "MOVEBLOCK needs a number as fifth parameter or the X number is incorrect."},
      {"MOVEBLOCK 1 1 10 3 5 $", "MOVEBLOCK needs a number as sixth parameter or the Y number is incorrect."},
      {"SAVESCREEN X", "SAVESCREEN does not need any parameters."},
      {"RESTORESCREEN X Y", "RESTORESCREEN does not need any parameters."},
  };
  for (const MessageCase& c : cases) ExpectOnlyMessage(c.tail, c.printed);
}

TEST_F(BlockCommands, FillPaintsClockwiseFromTheTopLeftCorner) {
  Run("FILL 1 1 10 5 31 + - + : + - + : .");
  EXPECT_EQ(Row(1).substr(0, 11), "+--------+.");
  for (int r = 2; r <= 4; ++r) EXPECT_EQ(Row(r).substr(0, 11), ":........:.") << r;
  EXPECT_EQ(Row(5).substr(0, 11), "+--------+.");
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 10; ++c) EXPECT_EQ(pc.AttrAt(c, r), 31);
    EXPECT_EQ(pc.AttrAt(10, r), 0x07);
  }
  EXPECT_EQ(pc.CursorColumn(), 10);  // just after the last corner
  EXPECT_EQ(pc.CursorRow(), 4);

  // Each text is written whole, as often as the rectangle is wide; the
  // corners are written last.
  pc.FillScreen('.', 0x07);
  Run("FILL 5 3 7 4 7 1 2 3 4 5 6 7 8 ab");
  EXPECT_EQ(Row(3).substr(3, 8), ".123bab.");
  EXPECT_EQ(Row(4).substr(3, 8), ".765bab.");
}

// Each write that reaches column 80 of the last row scrolls the screen up
// one row: here the inside, top and bottom runs, the right side and two
// corners.
TEST_F(BlockCommands, FillInTheLastCornerScrollsAtEveryWriteThere) {
  pc.SetCursor(0, 0);
  for (int c = 0; c < 4; ++c) pc.Poke(0xB800, uint16_t(9 * 160 + c * 2), uint8_t("MARK"[c]));
  Run("FILL 79 25 80 25 $1E a b c d e f g h i");
  EXPECT_EQ(Row(4).substr(0, 4), "MARK");
}

using Cells = std::vector<uint8_t>;

// What a copy or move through a separate buffer leaves: each source row is
// one run from column x, so cells past column 80 land at the start of the
// next row, and cells past the screen's end are not written. A move blanks
// the characters of the source first, keeping their attributes.
Cells Copied(const Cells& before, int x1, int y1, int x2, int y2, int x, int y, bool move) {
  Cells after = before;
  if (move) {
    for (int r = y1; r <= y2; ++r) {
      for (int c = x1; c <= x2; ++c) after[size_t(((r - 1) * 80 + c - 1) * 2)] = ' ';
    }
  }
  for (int r = y1; r <= y2; ++r) {
    for (int c = x1; c <= x2; ++c) {
      int to = (y + r - y1 - 1) * 80 + x - 1 + (c - x1);
      if (to >= 2000) continue;
      int from = (r - 1) * 80 + c - 1;
      after[size_t(to * 2)] = before[size_t(from * 2)];
      after[size_t(to * 2 + 1)] = before[size_t(from * 2 + 1)];
    }
  }
  return after;
}

class Blocks : public BlockCommands {
 protected:
  Cells Painted() {
    for (uint16_t i = 0; i < 2000; ++i) pc.PokeW(0xB800, uint16_t(i * 2), uint16_t(0x2100 + i * 7));
    Cells cells;
    for (uint16_t i = 0; i < 4000; ++i) cells.push_back(pc.Peek(0xB800, i));
    return cells;
  }
  Cells Screen() const {
    Cells cells;
    for (uint16_t i = 0; i < 4000; ++i) cells.push_back(pc.Peek(0xB800, i));
    return cells;
  }
};

TEST_F(Blocks, CopyAndMoveAsThroughASeparateBuffer) {
  struct Case {
    const char* word;
    int x1, y1, x2, y2, x, y;
  } cases[] = {
      {"COPYBLOCK", 1, 1, 10, 3, 5, 2},   {"MOVEBLOCK", 1, 1, 10, 3, 5, 2},       // down and right, overlapping
      {"COPYBLOCK", 5, 2, 14, 4, 1, 1},   {"MOVEBLOCK", 5, 2, 14, 4, 1, 1},       // up and left, overlapping
      {"COPYBLOCK", 1, 1, 80, 25, 1, 1},  {"MOVEBLOCK", 1, 1, 80, 25, 1, 1},      // onto itself
      {"COPYBLOCK", 1, 1, 10, 3, 2, 1},   {"MOVEBLOCK", 30, 10, 30, 10, 31, 10},  // one column right: no smear
      {"COPYBLOCK", 1, 1, 10, 3, 75, 24}, {"MOVEBLOCK", 1, 1, 10, 3, 75, 24},     // past the last cell
      // Whole rows, which go in one piece while they stay on the screen.
      {"MOVEBLOCK", 1, 1, 80, 24, 1, 2},  {"MOVEBLOCK", 1, 2, 80, 25, 1, 1},      // a screen down, up
      {"COPYBLOCK", 1, 3, 80, 7, 1, 20},  {"MOVEBLOCK", 1, 20, 80, 25, 1, 3},
      {"MOVEBLOCK", 1, 1, 80, 25, 1, 2},  {"COPYBLOCK", 1, 5, 80, 8, 1, 23},      // past the last row
      {"MOVEBLOCK", 1, 1, 80, 3, 2, 5},   {"COPYBLOCK", 2, 1, 80, 3, 1, 5},       // one column short of whole rows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " " + std::to_string(c.x) + " " + std::to_string(c.y));
    Cells before = Painted();
    pc.SetCursor(9, 9);
    Run(std::string(c.word) + " " + std::to_string(c.x1) + " " + std::to_string(c.y1) + " " + std::to_string(c.x2) +
        " " + std::to_string(c.y2) + " " + std::to_string(c.x) + " " + std::to_string(c.y));
    EXPECT_EQ(Screen(), Copied(before, c.x1, c.y1, c.x2, c.y2, c.x, c.y, c.word[0] == 'M'));
    EXPECT_EQ(pc.CursorColumn(), 9);
    EXPECT_EQ(pc.CursorRow(), 9);
  }
}

TEST_F(Blocks, CornersInReverseOrderChangeNothing) {
  for (const char* tail : {"COPYBLOCK 10 3 1 1 5 2", "MOVEBLOCK 10 1 1 3 5 2", "MOVEBLOCK 1 3 10 1 5 2"}) {
    SCOPED_TRACE(tail);
    Cells before = Painted();
    Run(tail);
    EXPECT_EQ(Screen(), before);
  }
}

class ScreenStore : public BlockCommands {
 protected:
  explicit ScreenStore(sim::Adapter a = sim::Adapter::Vga, int rows = 25) : BlockCommands(a, rows) {}

  // A screen no two runs would draw alike.
  void Paint(int seed) {
    uint16_t seg = pc.VideoSeg();
    for (uint16_t i = 0; i < 2000; ++i) {
      pc.Poke(seg, uint16_t(i * 2), uint8_t(i * 7 + seed));
      pc.Poke(seg, uint16_t(i * 2 + 1), uint8_t(i / 3 + seed));
    }
  }
  Cells Screen(uint16_t bytes = 4000) const {
    Cells cells;
    for (uint16_t i = 0; i < bytes; ++i) cells.push_back(pc.Peek(pc.VideoSeg(), i));
    return cells;
  }
  bool Exists(const std::string& path) {
    try {
      pc.Fs().FileBytes(path);
      return true;
    } catch (const std::invalid_argument&) {
      return false;
    }
  }
  // Saves a painted screen with the cursor at column 12, row 7 (from 1),
  // then paints another one and moves the cursor away.
  Cells SaveOne() {
    Paint(1);
    pc.SetCursor(11, 6);
    Cells saved = Screen();
    Run("SAVESCREEN");
    EXPECT_EQ(Screen(), saved);
    EXPECT_EQ(pc.CursorColumn(), 11);
    Paint(2);
    pc.SetCursor(70, 20);
    return saved;
  }
  // Through DOS, as a file the program finds gone.
  void Remove(const std::string& path) {
    constexpr uint16_t kName = 0x5000;
    for (size_t i = 0; i <= path.size(); ++i) pc.Poke(kName, uint16_t(i), i < path.size() ? uint8_t(path[i]) : 0);
    Regs r{};
    r.ah = 0x41;
    r.ds = kName;
    pc.Interrupt(0x21, r);
    ASSERT_EQ(r.flags & kFlagCarry, 0) << path;
  }
  void ExpectUnchangedByRestore() {
    Cells before = Screen();
    Run("RESTORESCREEN");
    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(pc.CursorColumn(), 70);
    EXPECT_EQ(pc.CursorRow(), 20);
  }
};

TEST_F(ScreenStore, ALaterRunGetsTheScreenAndTheCursorBack) {
  Cells saved = SaveOne();
  EXPECT_EQ(pc.Fs().FileBytes("C:\\TLVSCR.SAV").size(), kStoreBytes);
  EXPECT_FALSE(Exists("C:\\TLVSCR.NEW"));
  Run("restorescreen");
  EXPECT_EQ(Screen(), saved);
  EXPECT_EQ(pc.CursorColumn(), 11);
  EXPECT_EQ(pc.CursorRow(), 6);
  Paint(3);
  Run("RESTORESCREEN");  // the store stays for another restore
  EXPECT_EQ(Screen(), saved);
}

TEST_F(ScreenStore, NoStoreLeavesTheScreen) {
  Paint(2);
  pc.SetCursor(70, 20);
  ExpectUnchangedByRestore();
}

// TEMP, else TMP, else the root of the current drive; a value that cannot
// lead a DOS path counts as unset.
TEST_F(ScreenStore, TheStoreLivesWhereTempOrTmpSays) {
  struct Case {
    std::vector<std::string> vars;
    const char* path;  // null: nowhere
  } cases[] = {
      {{"TEMP=C:\\TEMP"}, "C:\\TEMP\\TLVSCR.SAV"},
      {{"TEMP=C:\\TEMP\\"}, "C:\\TEMP\\TLVSCR.SAV"},
      {{"TEMP=\\TEMP\\SUB", "TMP=C:\\TMP"}, "C:\\TEMP\\SUB\\TLVSCR.SAV"},
      {{"TMP=C:\\TMP"}, "C:\\TMP\\TLVSCR.SAV"},
      {{"TEMP=", "TMP=c:\\tmp"}, "C:\\TMP\\TLVSCR.SAV"},
      {{"TEMP=C:\\" + std::string(64, 'x'), "TMP=C:\\TMP"}, "C:\\TMP\\TLVSCR.SAV"},
      {{"TEMP=C:\\" + std::string(300, 'x')}, "C:\\TLVSCR.SAV"},
      {{"TEMP=C:\\A B"}, "C:\\TLVSCR.SAV"},
      {{"TEMP=C:\\TEMP?", "TMP=C:\\TM*P"}, "C:\\TLVSCR.SAV"},
      {{"TEMP=C:\\TEMP|X"}, "C:\\TLVSCR.SAV"},
      {{"TEMP=1:\\TEMP"}, "C:\\TLVSCR.SAV"},
      {{"TEMP=C:\\TE:MP"}, "C:\\TLVSCR.SAV"},
      {{"temp=C:\\TEMP"}, "C:\\TLVSCR.SAV"},  // SET stores names in capitals
      {{"TEMPDIR=C:\\TEMP"}, "C:\\TLVSCR.SAV"},
      // TEMP wins wherever it stands, the first string of a name counts,
      // and one too long still lets the other be used.
      {{"TMP=C:\\TMP", "TEMP=\\TEMP\\SUB"}, "C:\\TEMP\\SUB\\TLVSCR.SAV"},
      {{"TMP=C:\\TMP", "TMP=C:\\DOS", "TEMP=C:\\A B"}, "C:\\TMP\\TLVSCR.SAV"},
      {{"TEMP=C:\\" + std::string(300, 'x'), "TMP=C:\\TMP"}, "C:\\TMP\\TLVSCR.SAV"},
      {{"TEMP=C:\\NOSUCH"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vars.front());
    sim::DosSetup dos;
    dos.programEnvGiven = true;
    dos.programVars = c.vars;
    pc.SetupDos(dos);
    pc.Fs().AddDrive('C');
    pc.Fs().AddDirectory("C:\\TEMP\\SUB");
    pc.Fs().AddDirectory("C:\\TMP");
    pc.Fs().AddDirectory("C:\\DOS");
    pc.Fs().SetCurrentDirectory('C', "\\DOS");
    Cells saved = SaveOne();
    for (const char* where : {"C:\\TEMP\\TLVSCR.SAV", "C:\\TEMP\\SUB\\TLVSCR.SAV", "C:\\TMP\\TLVSCR.SAV",
                              "C:\\TLVSCR.SAV", "C:\\DOS\\TLVSCR.SAV"}) {
      EXPECT_EQ(Exists(where), c.path != nullptr && std::string(where) == c.path) << where;
    }
    Run("RESTORESCREEN");
    EXPECT_EQ(Screen() == saved, c.path != nullptr);
  }
}

TEST_F(ScreenStore, AWriteThatFailsMidwayKeepsTheStoreBeforeIt) {
  Cells first = SaveOne();
  std::string file = pc.Fs().FileBytes("C:\\TLVSCR.SAV");
  Paint(5);
  pc.Fs().SetRoom('C', 1000);  // the disk fills up in the second 512 bytes
  Run("SAVESCREEN");
  EXPECT_EQ(pc.Fs().FileBytes("C:\\TLVSCR.SAV"), file);
  EXPECT_FALSE(Exists("C:\\TLVSCR.NEW"));
  Paint(6);
  Run("RESTORESCREEN");
  EXPECT_EQ(Screen(), first);
}

// A store that is cut short, longer than one, foreign or changed by one
// byte is no store: the screen stays.
TEST_F(ScreenStore, AStoreThatDoesNotCheckOutIsNotPainted) {
  struct Case {
    const char* what;
    size_t at;  // the byte changed, or the length kept
    int change;
  } cases[] = {
      {"cut short", kStoreBytes - 1, -1},
      {"cut to the header", 16, -1},
      {"empty", 0, -1},
      {"a byte more", kStoreBytes, 0},
      {"a cell", 100, 1},
      {"the cursor row", 4017, 1},
      {"the signature", 0, 1},
      {"the version", 7, 1},
      {"the length", 8, 1},
      {"the checksum", 12, 1},
  };
  SaveOne();
  std::string good = pc.Fs().FileBytes("C:\\TLVSCR.SAV");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bad = good;
    if (c.change < 0)
      bad.resize(c.at);
    else if (c.at == bad.size())
      bad += 'x';
    else
      bad[c.at] = char(bad[c.at] + c.change);
    pc.Fs().AddFileBytes("C:\\TLVSCR.SAV", bad);
    ExpectUnchangedByRestore();
  }
}

// The new file of a store whose run ended before the rename is taken when
// the old name is missing, and only then.
TEST_F(ScreenStore, ACompleteNewFileStandsInForAMissingStore) {
  Cells saved = SaveOne();
  std::string good = pc.Fs().FileBytes("C:\\TLVSCR.SAV");
  std::string foreign = good;
  foreign[20] = char(foreign[20] ^ 1);

  pc.Fs().AddFileBytes("C:\\TLVSCR.SAV", foreign);
  pc.Fs().AddFileBytes("C:\\TLVSCR.NEW", good);
  ExpectUnchangedByRestore();

  Remove("C:\\TLVSCR.SAV");
  Run("RESTORESCREEN");
  EXPECT_EQ(Screen(), saved);
  EXPECT_EQ(pc.CursorColumn(), 11);

  Paint(2);
  pc.SetCursor(70, 20);
  pc.Fs().AddFileBytes("C:\\TLVSCR.NEW", foreign);
  ExpectUnchangedByRestore();

  Run("SAVESCREEN");  // the next store leaves one file under the right name
  EXPECT_EQ(pc.Fs().FileBytes("C:\\TLVSCR.SAV").size(), kStoreBytes);
  EXPECT_FALSE(Exists("C:\\TLVSCR.NEW"));
}

// The segment follows the video mode; with more than 25 rows only the first
// 25 are kept and put back.
class StoreOnOtherScreens : public ScreenStore, public ::testing::WithParamInterface<sim::Adapter> {
 protected:
  StoreOnOtherScreens() : ScreenStore(GetParam(), GetParam() == sim::Adapter::Vga ? 50 : 25) {}
};

TEST_P(StoreOnOtherScreens, TheFirst25RowsComeBack) {
  for (uint16_t off = 4000; off < 8000; off = uint16_t(off + 2)) pc.Poke(pc.VideoSeg(), off, 'Z');
  Cells saved = SaveOne();
  for (uint16_t off = 4000; off < 8000; off = uint16_t(off + 2)) pc.Poke(pc.VideoSeg(), off, 'Q');
  Run("RESTORESCREEN");
  EXPECT_EQ(Screen(), saved);
  EXPECT_EQ(pc.CursorColumn(), 11);
  EXPECT_EQ(pc.CursorRow(), 6);
  for (uint16_t off = 4000; off < 8000; off = uint16_t(off + 2)) ASSERT_EQ(pc.Peek(pc.VideoSeg(), off), 'Q') << off;
}

INSTANTIATE_TEST_SUITE_P(Adapters, StoreOnOtherScreens, ::testing::Values(sim::Adapter::Mono, sim::Adapter::Vga));

}  // namespace
