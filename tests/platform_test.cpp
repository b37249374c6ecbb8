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
