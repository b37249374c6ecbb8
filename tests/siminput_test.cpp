// The simulated PC's mouse driver and keyboard BIOS at register level, as
// the toolkit and the real-DOS scenarios rely on them.
#include <gtest/gtest.h>

#include "platform/pc.h"
#include "platform/sim/sim_pc.h"

namespace {

// One int 16h request with only AH set.
Regs Keyboard(sim::SimPc& pc, uint8_t function) {
  Regs r{};
  r.ah = function;
  pc.Interrupt(0x16, r);
  return r;
}

class SimMouse : public ::testing::Test {
 protected:
  Regs Mouse(uint16_t function, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    Regs r{};
    r.ax = function;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    pc.Interrupt(0x33, r);
    return r;
  }
  sim::SimPc pc;
};

TEST_F(SimMouse, InstalledAndIdleByDefault) {
  EXPECT_NE(pc.PeekW(ivt::kSeg, ivt::kMouseVectorOffset), 0);
  Regs reset = Mouse(0);
  EXPECT_EQ(reset.ax, 0xFFFF);
  EXPECT_EQ(reset.bx, 3);
  Regs at = Mouse(3);
  EXPECT_EQ(at.bx, 0);
  EXPECT_EQ(at.cx, 320);  // the middle of the screen
  EXPECT_EQ(at.dx, 96);   // row 12 on the 8-pixel grid
  EXPECT_EQ(Mouse(5, 0).bx, 0);
}

TEST_F(SimMouse, PositionsOnTheCellGridAndInsideTheScreen) {
  Mouse(4, 0, 319, 103);
  Regs at = Mouse(3);
  EXPECT_EQ(at.cx, 312);
  EXPECT_EQ(at.dx, 96);
  Mouse(4, 0, 0xFFFF, 5000);  // -1 and far below: held at the edges
  at = Mouse(3);
  EXPECT_EQ(at.cx, 0);
  EXPECT_EQ(at.dx, 192);
  pc.MouseBy(100, -2);
  at = Mouse(3);
  EXPECT_EQ(at.cx, 632);
  EXPECT_EQ(at.dx, 176);
  pc.MouseTo(10, 5);
  at = Mouse(3);
  EXPECT_EQ(at.cx, 80);
  EXPECT_EQ(at.dx, 40);
}

TEST_F(SimMouse, PressesCountUntilAsked) {
  pc.MouseTo(3, 4);
  pc.MouseButton(0, true);
  pc.MouseButton(0, true);  // still down: no second press
  pc.MouseButton(0, false);
  pc.MouseButton(1, true, 1000);
  pc.MouseButton(0, true, 2000);
  Regs first = Mouse(5, 0);
  EXPECT_EQ(first.ax, 0);  // buttons now: none
  EXPECT_EQ(first.bx, 1);
  EXPECT_EQ(first.cx, 24);
  EXPECT_EQ(first.dx, 32);
  EXPECT_EQ(Mouse(5, 0).bx, 0);
  pc.Advance(2000);
  EXPECT_EQ(Mouse(3).bx, 3);  // both down
  EXPECT_EQ(Mouse(5, 0).bx, 1);
  EXPECT_EQ(Mouse(5, 1).bx, 1);
  EXPECT_EQ(Mouse(5, 1).bx, 0);
  EXPECT_EQ(pc.MouseEventsLeft(), 0u);
}

TEST_F(SimMouse, NoDriverMeansAZeroVectorAndNoCalls) {
  pc.SetMouseDriver(false);
  EXPECT_EQ(pc.PeekW(ivt::kSeg, ivt::kMouseVectorOffset), 0);
  EXPECT_THROW(Mouse(0), sim::Failure);
}

// Functions 00h and 01h know only the keys of the 84-key keyboard, as
// DOSBox's BIOS: F11 and the like are taken out of the buffer unseen, the
// grey keys' E0h reads as 0. Functions 10h and 11h give everything.
TEST(SimKeyboard, OldFunctionsSkipTheNewKeys) {
  sim::SimPc pc;
  auto call = [&](uint8_t function) { return Keyboard(pc, function); };
  for (uint16_t k : {0x8500, 0x8600, 0x4BE0, 0x37F0, 0xE00D, 0x1E61}) pc.PushKey(k);
  EXPECT_EQ(call(0x11).ax, 0x8500);
  Regs peek = call(0x01);
  EXPECT_FALSE(peek.flags & kFlagZero);
  EXPECT_EQ(peek.ax, 0x4B00);
  EXPECT_EQ(call(0x00).ax, 0x4B00);
  EXPECT_EQ(call(0x00).ax, 0x1C0D);  // keypad Enter; 37F0h was skipped
  EXPECT_EQ(call(0x10).ax, 0x1E61);
  EXPECT_TRUE(call(0x01).flags & kFlagZero);
}

// Scripted input comes after its delay whatever the clock does meanwhile:
// passing midnight or setting the time neither holds a key back a day nor
// brings it early.
TEST(SimKeyboard, KeysComeOnTimeAcrossMidnightAndClockChanges) {
  sim::SimPc pc;
  pc.SetTime(23, 59, 59);
  pc.PushKey(0x1559, 2'000'000);
  pc.MouseTo(5, 5, 3'000'000);
  Regs r{};
  r.ah = 0x00;
  pc.Interrupt(0x16, r);
  EXPECT_EQ(r.ax, 0x1559);
  EXPECT_LT(pc.NowUs(), 2'000'000u);  // just past midnight
  pc.SetTime(12, 0, 0);
  pc.PushKey(0x3062, 1'000'000);
  pc.SetTime(0, 0, 0);
  uint64_t before = pc.NowUs();
  r = Regs{};
  r.ah = 0x00;
  pc.Interrupt(0x16, r);
  EXPECT_EQ(r.ax, 0x3062);
  EXPECT_EQ(pc.NowUs() - before, 1'000'000u);
  Regs m{};
  m.ax = 3;
  pc.Interrupt(0x33, m);
  EXPECT_EQ(m.cx, 5 * 8);  // the move came due with the second key
}

// A host that types as the run goes: a read waits on it, letting time pass
// in steps, until it pushes a key; a poll sees what it pushed at once; a
// host with nothing more to give ends the wait as a script would.
TEST(SimKeyboard, HostThatTypesIsAskedWhenTheBufferIsEmpty) {
  sim::SimPc pc;
  auto call = [&](uint8_t function) { return Keyboard(pc, function); };
  int asked = 0, advanced = 0;
  pc.onAdvance = [&](sim::SimPc&) { ++advanced; };
  pc.onKeyWanted = [&](sim::SimPc& p) {
    if (++asked == 5) p.PushKey(0x1E61);
    return asked < 8;
  };
  uint64_t before = pc.NowUs();
  EXPECT_EQ(call(0x00).ax, 0x1E61);
  EXPECT_EQ(asked, 5);
  EXPECT_EQ(pc.NowUs() - before, 4 * 10000u);  // four turns of 10 ms without a key
  EXPECT_GE(advanced, 4);

  asked = 5;
  pc.onKeyWanted = [&](sim::SimPc& p) {
    ++asked;
    p.PushKey(0x011B);
    return true;
  };
  Regs peek = call(0x01);
  EXPECT_FALSE(peek.flags & kFlagZero);
  EXPECT_EQ(peek.ax, 0x011B);
  EXPECT_EQ(call(0x00).ax, 0x011B);

  pc.onKeyWanted = [](sim::SimPc&) { return false; };
  EXPECT_TRUE(call(0x01).flags & kFlagZero);
  EXPECT_THROW(call(0x00), sim::Failure);
}

}  // namespace
