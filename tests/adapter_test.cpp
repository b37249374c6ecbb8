// What the start-up finds on each display adapter, and how the writes of
// the screen toolkit and the console then reach its video memory.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/sim_fixture.h"
#include "tests/text_helpers.h"
#include "toolkit/console.h"
#include "toolkit/screen.h"
#include "toolkit/video.h"

namespace {

struct AdapterCase {
  const char* title;
  sim::Adapter adapter;
  int rows;
  uint16_t segment;
  bool egaOrBetter;
  bool retrace;  // every cell waits for a retrace with interrupts masked
  uint8_t mode;  // set before the run; 0: the adapter's own text mode
};
void PrintTo(const AdapterCase& c, std::ostream* os) { *os << c.title; }

const AdapterCase kAdapters[] = {
    {"Vga", sim::Adapter::Vga, 25, 0xB800, true, false, 0},
    {"VgaFiftyRows", sim::Adapter::Vga, 50, 0xB800, true, false, 0},
    {"Ega", sim::Adapter::Ega, 25, 0xB800, true, false, 0},
    {"EgaFortyThreeRows", sim::Adapter::Ega, 43, 0xB800, true, false, 0},
    {"Cga", sim::Adapter::Cga, 25, 0xB800, false, true, 0},
    {"Mono", sim::Adapter::Mono, 25, 0xB000, false, false, 0},
    // An EGA or VGA also drives the monochrome mode, from B000h; a CGA
    // BIOS knows no mode 7 and stays in colour.
    {"VgaInMode7", sim::Adapter::Vga, 25, 0xB000, true, false, 7},
    {"EgaInMode7", sim::Adapter::Ega, 25, 0xB000, true, false, 7},
    {"CgaAskedForMode7", sim::Adapter::Cga, 25, 0xB800, false, true, 7},
};

class Adapters : public SimTest, public ::testing::WithParamInterface<AdapterCase> {
 protected:
  Adapters() : SimTest(GetParam().adapter, GetParam().rows) {
    if (GetParam().mode != 0) pc.SetMode(GetParam().mode);
  }
};

TEST_P(Adapters, StartUpFindsTheDisplayAndWritesReachIt) {
  const AdapterCase& c = GetParam();
  pc.FillScreen('.', 0x07);
  uint16_t segment = 0;
  bool ega = !c.egaOrBetter, retrace = !c.retrace;
  uint8_t rows = 0, lastRow = 0;
  uint64_t masked = 0, reads = 0;
  RunCore([&] {
    segment = VideoSegment;
    ega = EgaOrBetter;
    retrace = RetraceWait;
    rows = ConsoleRows();
    masked = pc.interruptsMasked;
    reads = pc.retraceReads;
    PutText(1, 1, 0x1E, T("ab"));
    PutChars(79, uint8_t(c.rows), T("cd"));  // the last cell of the screen
    CursorTo(1, uint8_t(c.rows));
    lastRow = CursorRow();
    ConsoleWriteZ("ef");
    masked = pc.interruptsMasked - masked;
    reads = pc.retraceReads - reads;
  });
  EXPECT_EQ(segment, c.segment);
  EXPECT_EQ(ega, c.egaOrBetter);
  EXPECT_EQ(retrace, c.retrace);
  EXPECT_EQ(rows, c.rows);
  EXPECT_EQ(lastRow, c.rows);

  uint16_t last = uint16_t((c.rows - 1) * 160);
  EXPECT_EQ(pc.Peek(c.segment, 0), 'a');
  EXPECT_EQ(pc.Peek(c.segment, 1), 0x1E);
  EXPECT_EQ(pc.Peek(c.segment, 2), 'b');
  EXPECT_EQ(pc.Peek(c.segment, uint16_t(last + 156)), 'c');
  EXPECT_EQ(pc.Peek(c.segment, uint16_t(last + 158)), 'd');
  EXPECT_EQ(pc.Peek(c.segment, uint16_t(last + 159)), 0x07);
  EXPECT_EQ(pc.Peek(c.segment, last), 'e');
  EXPECT_EQ(pc.Peek(c.segment, uint16_t(last + 2)), 'f');

  // Six cells written: one masked retrace wait each, or none at all.
  EXPECT_EQ(masked, c.retrace ? 6u : 0u);
  if (c.retrace) {
    EXPECT_GE(reads, 6u);
  } else {
    EXPECT_EQ(reads, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Displays, Adapters, ::testing::ValuesIn(kAdapters),
                         [](const ::testing::TestParamInfo<AdapterCase>& info) { return info.param.title; });

}  // namespace
