/*
 * Runs block copies and moves, the heap and the popups on a simulated PC, then compares video
 * memory and the largest free heap block with the expected state. The screen gets a known pattern
 * before each run, and test bodies go through Run, whose start-up provides the heap that copies
 * and popups take their buffers from. Copies and moves are checked against a plain model working
 * on snapshots, which overlap cannot mislead. A buffer that is not given back shows as a smaller
 * largest free block after the operation.
 */
#include "toolkit/areas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screen_rows.h"
#include "tests/sim_fixture.h"
#include "toolkit/cursor.h"
#include "toolkit/heap.h"
#include "toolkit/popups.h"

namespace {

using Screen = std::vector<uint16_t>;  // 80 x 25 cells, character in the low byte

// Rows of letters, small letters and digits, each cell with its own colour.
void Pattern(sim::SimPc& pc) {
  static const char* const kRows[3] = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", "0123456789"};
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) {
      const char* chars = kRows[r % 3];
      char ch = chars[c % std::string(chars).size()];
      // The high digit runs from 1 to 7, so attribute 07h never occurs in the pattern and blanks
      // written in 07h stand out. Row 25, column 10 (r = 24, c = 9) gets 0x10 * 4 + 9 = 49h.
      uint8_t attr = uint8_t(0x10 * (r % 7 + 1) + c % 16);
      pc.PokeW(0xB800, uint16_t((r * 80 + c) * 2), uint16_t(uint8_t(ch) | (attr << 8)));
    }
}

Screen Cells(const sim::SimPc& pc) {
  Screen s(2000);
  for (int i = 0; i < 2000; ++i) s[i] = pc.PeekW(0xB800, uint16_t(i * 2));
  return s;
}

// Columns and rows count from 1, as in the toolkit's calls: column 10 of row 25 is index 24 * 80 +
// 9 = 1929. The range is not checked, so a column past 80 runs on into the next row and a row past
// 25 leaves the vector.
uint16_t& At(Screen& s, int column, int row) { return s[(row - 1) * 80 + column - 1]; }

class Areas : public SimTest {
 protected:
  explicit Areas(sim::Adapter a = sim::Adapter::Vga) : SimTest(a) { Pattern(pc); }

  // The run's start-up with the popup bookkeeping, which gives the heap.
  sim::RunResult Run(const std::function<void()>& body) {
    return RunCore([&] {
      PopupStart();
      body();
    });
  }
};

// ---- copies and moves, against a copy made through a separate buffer

struct BlockCase {
  bool move;
  // Both corners belong to the block, and x, y is the top left cell of the destination. Source and
  // destination must lie wholly on the screen, because Expected indexes its snapshots unchecked.
  uint8_t x1, y1, x2, y2, x, y;
};

Screen Expected(const Screen& before, const BlockCase& c) {
  Screen want = before;
  if (c.move) {
    // Blanking comes before the copy so that the copied cell wins wherever the destination
    // overlaps the source. Only the character becomes a space; the colour byte is kept.
    for (int r = c.y1; r <= c.y2; ++r)
      for (int col = c.x1; col <= c.x2; ++col) At(want, col, r) = uint16_t((At(want, col, r) & 0xFF00) | ' ');
  }
  // The copy reads from an untouched snapshot, since a move has already blanked the source area in
  // want.
  Screen source = before;
  for (int r = 0; r <= c.y2 - c.y1; ++r)
    for (int col = 0; col <= c.x2 - c.x1; ++col) At(want, c.x + col, c.y + r) = At(source, c.x1 + col, c.y1 + r);
  return want;
}

class Blocks : public Areas, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(Blocks, LandAsThroughASeparateBuffer) {
  const BlockCase& c = GetParam();
  Screen before = Cells(pc);
  uint16_t freeBefore = 0, freeAfter = 0;
  Run([&] {
    // The heap can only be measured inside the run, once PopupStart has set it up.
    freeBefore = LargestFreeBlock();
    if (c.move)
      MoveArea(c.x1, c.y1, c.x2, c.y2, c.x, c.y);
    else
      CopyArea(c.x1, c.y1, c.x2, c.y2, c.x, c.y);
    freeAfter = LargestFreeBlock();
  });
  EXPECT_EQ(Cells(pc), Expected(before, c));
  EXPECT_EQ(freeAfter, freeBefore);  // the block is given back
}

// The overlapping cases shift the block right, left, down, up and diagonally, so a copy made in
// place in one fixed direction would overwrite cells it has yet to read in some of them. Others do
// not overlap at all, and a full screen moved onto itself must come out unchanged.
INSTANTIATE_TEST_SUITE_P(Overlaps, Blocks,
                         ::testing::Values(BlockCase{false, 1, 1, 80, 25, 1, 1}, BlockCase{false, 1, 1, 10, 3, 5, 2},
                                           BlockCase{false, 1, 1, 10, 3, 2, 1}, BlockCase{false, 2, 1, 11, 3, 1, 1},
                                           BlockCase{false, 1, 1, 10, 3, 1, 2}, BlockCase{false, 5, 5, 14, 7, 3, 4},
                                           BlockCase{true, 1, 1, 10, 3, 5, 2}, BlockCase{true, 1, 1, 10, 3, 2, 1},
                                           BlockCase{true, 5, 5, 14, 7, 3, 4}, BlockCase{true, 1, 1, 10, 3, 30, 10},
                                           BlockCase{true, 1, 1, 80, 25, 1, 1}, BlockCase{true, 1, 1, 80, 24, 1, 2},
                                           BlockCase{true, 1, 2, 80, 25, 1, 1}, BlockCase{true, 1, 1, 40, 12, 41, 13},
                                           BlockCase{true, 5, 5, 60, 10, 30, 5}, BlockCase{true, 30, 5, 80, 10, 1, 5},
                                           BlockCase{true, 10, 10, 70, 20, 12, 9},
                                           BlockCase{true, 10, 10, 20, 12, 40, 10},
                                           BlockCase{true, 21, 3, 30, 6, 1, 4}));

TEST_F(Areas, MoveLeavesTheUncoveredSourceBlankInItsColours) {
  uint8_t attr = pc.AttrAt(0, 0);
  Run([] { MoveArea(1, 1, 10, 3, 5, 2); });
  // Row 1 is not part of the destination, so its ten source cells are all blank and the pattern
  // resumes with K. In rows 2 and 3 only columns 1 to 4 are uncovered; the block fills columns 5
  // to 14.
  EXPECT_EQ(Glyphs(pc, 1, 1, 12), "          KL");
  EXPECT_EQ(Glyphs(pc, 2, 1, 15), "    ABCDEFGHIJo");
  EXPECT_EQ(Glyphs(pc, 3, 1, 15), "    abcdefghij4");
  EXPECT_EQ(Glyphs(pc, 4, 1, 15), "ABCD0123456789O");
  EXPECT_EQ(pc.AttrAt(0, 0), attr);
}

TEST_F(Areas, CopyOneColumnRightDoesNotSmear) {
  Run([] { CopyArea(1, 1, 10, 3, 2, 1); });
  // Copying in place from left to right would carry the first A along and give "AAAAAAAAAAAL".
  EXPECT_EQ(Glyphs(pc, 1, 1, 12), "AABCDEFGHIJL");
  EXPECT_EQ(Glyphs(pc, 3, 1, 12), "001234567891");
}

TEST_F(Areas, CornersInReverseOrderDoNothing) {
  Screen before = Cells(pc);
  uint16_t freeBefore = 0, freeAfter = 0;
  Run([&] {
    freeBefore = LargestFreeBlock();
    // Reversed corners are not swapped into order. The calls reverse the columns alone, the rows
    // alone and both together, and none may touch the screen or keep heap.
    CopyArea(10, 1, 1, 3, 5, 2);
    CopyArea(1, 3, 10, 1, 5, 2);
    MoveArea(10, 3, 1, 1, 5, 2);
    MoveArea(1, 3, 10, 1, 5, 2);
    freeAfter = LargestFreeBlock();
  });
  EXPECT_EQ(Cells(pc), before);
  EXPECT_EQ(freeAfter, freeBefore);
}

TEST_F(Areas, CellsPastTheScreenAreNeitherWrittenNorRead) {
  // The 80 x 25 screen ends at byte 4000. The marker bytes behind it reveal a stray write when
  // they change, and a stray read when A5h turns up on the screen.
  for (uint16_t off = 4000; off < 4400; ++off) pc.Poke(0xB800, off, 0xA5);
  Screen before = Cells(pc);
  Run([] {
    CopyArea(1, 1, 10, 3, 75, 24);   // ends past the last row
    CopyArea(10, 25, 14, 26, 1, 1);  // its second row lies past the end
  });
  EXPECT_EQ(Glyphs(pc, 24, 75, 6), "ABCDEF");
  // The ten columns starting at 75 run past column 80, so G to J continue at the start of row 25.
  // The same four cells of the next source row would fall on row 26 and are dropped.
  EXPECT_EQ(Glyphs(pc, 25, 1, 4), "GHIJ");
  EXPECT_EQ(Glyphs(pc, 25, 75, 6), "abcdef");
  EXPECT_EQ(Glyphs(pc, 1, 1, 6), "JKLMNF");  // from row 25
  EXPECT_EQ(pc.AttrAt(0, 0), before[24 * 80 + 9] >> 8);
  EXPECT_EQ(Glyphs(pc, 2, 1, 6), "     f");  // read past the end: blanks in 07h
  EXPECT_EQ(AttrMarks(pc, 2, 1, 6, 0x07), "xxxxx.");
  for (uint16_t off = 4000; off < 4400; ++off) ASSERT_EQ(pc.Peek(0xB800, off), 0xA5) << off;
}

TEST_F(Areas, ABlockTooLargeFor16BitsIsRefused) {
  Screen before = Cells(pc);
  uint16_t freeBefore = 0, freeAfter = 0;
  uint32_t bytes = 0;
  Run([&] {
    freeBefore = LargestFreeBlock();
    // The corners are in proper order, so only the size can cause the refusal. A count cut to 16
    // bits might fit the heap and leave a buffer far too small for the cells.
    bytes = CellBlockBytes(1, 1, 255, 200);
    CopyArea(1, 1, 255, 200, 1, 1);  // 102000 bytes, 36464 if counted in 16 bits
    freeAfter = LargestFreeBlock();
  });
  EXPECT_EQ(bytes, 102000u);
  EXPECT_EQ(Cells(pc), before);
  EXPECT_EQ(freeAfter, freeBefore);
}

// ---- the heap

TEST_F(Areas, HeapRefusesMoreThanItsLargestFreeBlock) {
  Run([&] {
    uint16_t all = LargestFreeBlock();
    ASSERT_GT(all, 4000);
    EXPECT_EQ(HeapTake(uint16_t(all + 1)), nullptr);
    EXPECT_EQ(LargestFreeBlock(), all);

    uint8_t* a = static_cast<uint8_t*>(HeapTake(100));
    // The sizes 100 and 101 are not multiples of a pointer's size on a 64-bit host, so b is
    // aligned only if the heap rounds a's block up.
    uint8_t* b = static_cast<uint8_t*>(HeapTake(101));
    uint8_t* c = static_cast<uint8_t*>(HeapTake(100));
    ASSERT_TRUE(a && b && c);
    EXPECT_GE(b - a, 100);
    EXPECT_GE(c - b, 101);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % alignof(void*), 0u);
    HeapGive(b);
    EXPECT_EQ(HeapTake(60), b);  // first fit: the hole comes first
    HeapGive(a);
    HeapGive(b);
    HeapGive(c);
    // A request joins the freed neighbours on its own: 250 bytes fit only
    // where a, b and c lay together.
    uint8_t* joined = static_cast<uint8_t*>(HeapTake(250));
    EXPECT_EQ(joined, a);
    HeapGive(joined);
    EXPECT_EQ(LargestFreeBlock(), all);     // neighbours joined again
    // Cut to 16 bits, 0x10000 would become a request for 0 bytes; 0xFFFFFFFF would overflow 32
    // bits as soon as anything were added to it.
    EXPECT_EQ(HeapTake(0x10000), nullptr);  // sizes past 16 bits never wrap
    EXPECT_EQ(HeapTake(0xFFFFFFFFu), nullptr);

    // The reported size is fully usable: a request for exactly that many bytes succeeds, though
    // one byte more was refused above.
    void* rest = HeapTake(all);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(LargestFreeBlock(), 0);
    EXPECT_EQ(HeapTake(0), nullptr);
    HeapGive(rest);
  });
}

TEST_F(Areas, CopyWithoutHeapRoomChangesNothing) {
  Screen before = Cells(pc);
  Run([] {
    void* hog = HeapTake(uint16_t(LargestFreeBlock() - 100));
    // What is left is measured rather than taken as 100, since the heap's own bookkeeping may use
    // part of it. The move must also leave its source unblanked when it gets no buffer.
    uint16_t left = LargestFreeBlock();
    CopyArea(1, 1, 10, 10, 20, 5);  // 200 bytes
    MoveArea(1, 1, 10, 10, 20, 5);
    EXPECT_EQ(LargestFreeBlock(), left);
    HeapGive(hog);
  });
  EXPECT_EQ(Cells(pc), before);
}

// ---- popups

TEST_F(Areas, PopupsCloseInReverseOrderGivingBackWhatTheyCovered) {
  std::vector<Screen> under;
  uint16_t freeBefore = 0, freeAfter = 0;
  Run([&] {
    freeBefore = LargestFreeBlock();
    for (uint8_t i = 0; i < 3; ++i) {
      // Each popup overlaps the one before, so the cells it saves include part of that earlier
      // popup. Closing in any other order would put stale frames back.
      under.push_back(Cells(pc));
      OpenPopup(uint8_t(5 + 3 * i), uint8_t(3 + i), uint8_t(30 + 3 * i), uint8_t(10 + i), 15, 1, uint8_t(1 + i));
      EXPECT_EQ(PopupCount(), i + 1);
    }
    for (int i = 2; i >= 0; --i) {
      ClosePopup();
      EXPECT_EQ(Cells(pc), under[size_t(i)]) << "after closing popup " << i + 1;
    }
    freeAfter = LargestFreeBlock();
  });
  EXPECT_EQ(freeAfter, freeBefore);
}

TEST_F(Areas, TheEleventhPopupDrawsButKeepsNothing) {
  Screen before = Cells(pc);
  uint8_t counts[2] = {};
  Run([&] {
    // The popups stand side by side, the first in columns 1 to 6 and the eleventh in 71 to 76, so
    // what the eleventh leaves behind can be told from the cells the other ten restore.
    for (uint8_t i = 0; i < 11; ++i) OpenPopup(uint8_t(1 + 7 * i), 2, uint8_t(6 + 7 * i), 4, 15, 1, 2);
    counts[0] = PopupCount();
    for (int i = 0; i < 11; ++i) ClosePopup();  // the last finds none open
    counts[1] = PopupCount();
  });
  EXPECT_EQ(counts[0], 10);
  EXPECT_EQ(counts[1], 0);
  EXPECT_EQ(Glyphs(pc, 2, 71, 6), "╔════╗");
  EXPECT_EQ(Glyphs(pc, 3, 71, 6), "║    ║");
  Screen now = Cells(pc);
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) {
      if (r >= 2 && r <= 4 && c >= 71 && c <= 76) continue;
      ASSERT_EQ(At(now, c, r), At(before, c, r)) << c << "," << r;
    }
}

TEST_F(Areas, ClosingGivesBackTheCursorWithItsLowFourBits) {
  pc.SetCursor(4, 6);
  pc.SetCursorShape(0x26, 0x07);  // bit 5 of the top line hides it
  Run([] {
    OpenPopup(1, 1, 20, 5, 15, 1, 1);
    PlaceCursor(1, 1);
    SetCursorShape(0x0B, 0x0C);
    ClosePopup();
  });
  EXPECT_EQ(pc.CursorColumn(), 4);
  EXPECT_EQ(pc.CursorRow(), 6);
  EXPECT_EQ(pc.CursorShape(), 0x0607);
}

TEST_F(Areas, APopupWithoutHeapRoomForItsCellsStaysOnTheScreen) {
  uint8_t count = 99;
  uint16_t left = 0, after = 0;
  Run([&] {
    void* hog = HeapTake(uint16_t(LargestFreeBlock() - 64));  // room for a record, not for 100 bytes of cells
    left = LargestFreeBlock();
    OpenPopup(1, 1, 10, 5, 15, 1, 2);
    count = PopupCount();
    after = LargestFreeBlock();
    ClosePopup();
    HeapGive(hog);
  });
  // A popup that could not save its cells is not counted, so ClosePopup finds nothing to close and
  // the box remains.
  EXPECT_EQ(count, 0);
  EXPECT_EQ(after, left);  // the record went back
  EXPECT_EQ(Glyphs(pc, 1, 1, 10), "╔════════╗");
}

TEST_F(Areas, CursorOperationsUseTheActivePage) {
  pc.Poke(0x40, 0x62, 1);
  // The BIOS data area keeps one word per page from 40:50h, row in the high byte and column in the
  // low one, both from 0. The toolkit counts from 1, so PlaceCursor(3, 4) must store 0302h.
  pc.PokeW(0x40, 0x52, 0x0809);  // page 1: column 9, row 8 from 0
  CursorState seen{};
  Run([&] {
    seen = ReadCursor();
    PlaceCursor(3, 4);
  });
  EXPECT_EQ(seen.column, 10);
  EXPECT_EQ(seen.row, 9);
  EXPECT_EQ(pc.PeekW(0x40, 0x52), 0x0302);
  EXPECT_EQ(pc.CursorColumn(), 0);  // page 0 untouched
}

// ---- the retrace rule on a CGA

struct AdapterCase {
  sim::Adapter adapter;
  // Expected number of times interrupts are masked, one for each cell read or written under the
  // retrace rule: 30 + 30 = 60 for the copy, and 18 more for the move's blanks.
  uint64_t copyWaits, moveWaits;
};

class BlockWaits : public Areas, public ::testing::WithParamInterface<AdapterCase> {
 protected:
  BlockWaits() : Areas(GetParam().adapter) {}
};

TEST_P(BlockWaits, EveryCellMovedInsideARetraceOnlyOnACga) {
  const AdapterCase& c = GetParam();
  Screen before = Cells(pc);
  uint64_t copy = 0, move = 0;
  Run([&] {
    uint64_t masked = pc.interruptsMasked;
    CopyArea(1, 1, 10, 3, 5, 2);  // 30 cells read, 30 written
    copy = pc.interruptsMasked - masked;
    masked = pc.interruptsMasked;
    MoveArea(1, 1, 10, 3, 5, 2);  // and 18 blanks: 10 on row 1, 4 on rows 2 and 3, beside the destination
    move = pc.interruptsMasked - masked;
  });
  EXPECT_EQ(copy, c.copyWaits);
  EXPECT_EQ(move, c.moveWaits);
  EXPECT_EQ(pc.retraceReads == 0, c.copyWaits == 0);  // no one else even reads the status port
  // The move starts from the screen the copy left, so the model is applied twice, in the same
  // order.
  Screen once = Expected(before, BlockCase{false, 1, 1, 10, 3, 5, 2});
  EXPECT_EQ(Cells(pc), Expected(once, BlockCase{true, 1, 1, 10, 3, 5, 2}));
}

INSTANTIATE_TEST_SUITE_P(Adapters, BlockWaits,
                         ::testing::Values(AdapterCase{sim::Adapter::Vga, 0, 0}, AdapterCase{sim::Adapter::Ega, 0, 0},
                                           AdapterCase{sim::Adapter::Cga, 60, 78}));

}  // namespace
