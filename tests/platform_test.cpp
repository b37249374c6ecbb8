// The platform calls both builds share, on the simulated PC's memory.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/sim_fixture.h"

namespace {

class FarBlocks : public SimTest {};

// A block that runs past offset FFFFh continues at offset 0 of the same
// segment, as the CPU's addressing does, and touches nothing else.
TEST_F(FarBlocks, CopiesWrapWithinTheirSegment) {
  constexpr uint16_t kSeg = 0x5000;
  for (uint32_t i = 0; i < 0x20000; ++i) pc.Memory()[0x50000 + i] = 0xEE;
  const std::string text = "ABCDEFG";
  std::string back(text.size(), '\0');
  RunCore([&] {
    FarWrite(FarPtr{kSeg, 0xFFFC}, text.data(), uint16_t(text.size()));
    FarRead(FarPtr{kSeg, 0xFFFC}, &back[0], uint16_t(back.size()));
  });
  EXPECT_EQ(back, text);
  EXPECT_EQ(pc.Peek(kSeg, 0xFFFB), 0xEE);
  EXPECT_EQ(pc.Peek(kSeg, 0xFFFF), 'D');
  EXPECT_EQ(pc.Peek(kSeg, 0x0000), 'E');
  EXPECT_EQ(pc.Peek(kSeg, 0x0002), 'G');
  EXPECT_EQ(pc.Peek(kSeg, 0x0003), 0xEE);
  EXPECT_EQ(pc.Memory()[0x60000], 0xEE);  // not the next segment's 64 KiB
}

// The scan counts the bytes before the first match, wraps like the copies,
// and reads nothing past its count.
TEST_F(FarBlocks, FindCountsTheBytesBeforeTheFirstMatch) {
  constexpr uint16_t kSeg = 0x5000;
  const std::string text = "AB=CD=";
  for (size_t i = 0; i < text.size(); ++i) pc.Poke(kSeg, uint16_t(0xFFFD + i), uint8_t(text[i]));
  struct Case {
    uint16_t off, count;
    char value;
    uint16_t want;
  } cases[] = {
      {0xFFFD, 6, 'A', 0},  // the first byte
      {0xFFFD, 6, '=', 2},  // the first of two
      {0x0000, 3, '=', 2},  // the last byte, past the wrap
      {0xFFFE, 5, 'D', 3},  // after the wrap
      {0xFFFD, 6, 'X', 6},  // none
      {0xFFFD, 0, 'A', 0},  // no bytes at all
      {0x0000, 2, '=', 2},  // the match just past the count is not seen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.off << " " << c.count << " " << c.value);
    uint16_t got = 0xFFFF;
    RunCore([&] { got = FarFind(FarPtr{kSeg, c.off}, c.count, uint8_t(c.value)); });
    EXPECT_EQ(got, c.want);
  }
}

// Words are compared whole, from the start given: two zero bytes that lie
// in two neighbouring words are no zero word.
TEST_F(FarBlocks, FindWordComparesWholeWords) {
  constexpr uint16_t kSeg = 0x5000;
  const uint8_t bytes[] = {'A', 0, 0, 'B', 'C', 'D', 0, 0, 'E', 'F'};
  for (uint16_t i = 0; i < sizeof bytes; ++i) pc.Poke(kSeg, uint16_t(0x100 + i), bytes[i]);
  struct Case {
    uint16_t off, count, value, want;
  } cases[] = {
      {0x100, 5, 0x0000, 3},  // not the pair at 101h
      {0x101, 4, 0x0000, 0},  // from an odd offset it is the first word
      {0x100, 3, 0x0000, 3},  // the match just past the count
      {0x100, 5, 0x4443, 2},  // "CD", low byte first
      {0x100, 0, 0x0041, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.off << " " << c.count << " " << c.value);
    uint16_t got = 0xFFFF;
    RunCore([&] { got = FarFindWord(FarPtr{kSeg, c.off}, c.count, c.value); });
    EXPECT_EQ(got, c.want);
  }
}

// Far to far copies go up byte by byte, as one string move does: a copy to
// one byte above its source repeats the first byte.
TEST_F(FarBlocks, CopyRunsUpwardsAndWraps) {
  constexpr uint16_t kFrom = 0x5000, kTo = 0x6000;
  const std::string text = "ABCDE";
  for (size_t i = 0; i < text.size(); ++i) pc.Poke(kFrom, uint16_t(0xFFFE + i), uint8_t(text[i]));
  pc.Poke(kTo, 0x0004, 0xEE);
  RunCore([&] {
    FarCopy(FarPtr{kTo, 0xFFFF}, FarPtr{kFrom, 0xFFFE}, 5);
    FarCopy(FarPtr{kFrom, 0x0001}, FarPtr{kFrom, 0x0000}, 2);
  });
  std::string got;
  for (uint16_t off : {0xFFFF, 0x0000, 0x0001, 0x0002, 0x0003}) got += char(pc.Peek(kTo, off));
  EXPECT_EQ(got, text);
  EXPECT_EQ(pc.Peek(kTo, 0x0004), 0xEE);
  EXPECT_EQ(pc.Peek(kFrom, 0x0001), 'C');
  EXPECT_EQ(pc.Peek(kFrom, 0x0002), 'C');
}

TEST_F(FarBlocks, InitRegsPresetsSegmentsAndCarry) {
  Regs r;
  RunCore([&] {
    r.ax = r.bx = r.cx = r.dx = r.si = r.di = r.bp = 0xFFFF;
    InitRegs(r);
  });
  EXPECT_EQ(r.ax | r.bx | r.cx | r.dx | r.si | r.di | r.bp, 0);
  EXPECT_EQ(r.ds, pc.ProgramPsp());
  EXPECT_EQ(r.es, pc.ProgramPsp());
  EXPECT_EQ(r.flags, kFlagCarry);
}

}  // namespace
