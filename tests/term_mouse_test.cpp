// The live terminal's mouse: the terminal's pointer positions become a
// PC mouse's motion, a cell at a time, each handed once the last was read.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sim/sim_pc.h"
#include "tools/batch/term_mouse.h"

namespace {

using Clock = batch::TermMouse::Clock;

batch::TermEvent Move(int column, int row) {
  batch::TermEvent e{batch::TermEvent::kMouseMove};
  e.column = column;
  e.row = row;
  return e;
}

batch::TermEvent Button(int button, bool down) {
  batch::TermEvent e{batch::TermEvent::kMouseButton};
  e.button = button;
  e.down = down;
  return e;
}

// Function 3, as a program polls the mouse: the cell and the buttons.
struct Reading {
  int column, row, buttons;
};

Reading Poll(sim::SimPc& pc) {
  Regs r{};
  r.ax = 3;
  pc.Interrupt(0x33, r);
  return {r.cx / 8, r.dx / 8, r.bx};
}

void Place(sim::SimPc& pc, int column, int row) {
  Regs r{};
  r.ax = 4;
  r.cx = uint16_t(column * 8);
  r.dx = uint16_t(row * 8);
  pc.Interrupt(0x33, r);
}

TEST(TermMouse, EachCellOfThePathIsOneReadOfMotion) {
  sim::SimPc pc;
  Place(pc, 39, 12);
  batch::TermMouse mouse;
  Clock::time_point now = Clock::now();
  mouse.Take(Move(10, 5));  // where the hand is: no motion
  mouse.Hand(pc, now);
  EXPECT_EQ(pc.MouseEventsLeft(), 0u);
  // Four rows down and two columns left in one report, as a quick hand
  // gives it: four steps on the line between, one for each poll.
  mouse.Take(Move(8, 9));
  const int kRows[] = {13, 14, 15, 16};
  int column = 39;
  for (int row : kRows) {
    mouse.Hand(pc, now);
    mouse.Hand(pc, now);  // nothing more until the program reads
    EXPECT_EQ(pc.MouseEventsLeft(), 1u);
    Reading at = Poll(pc);
    EXPECT_EQ(at.row, row);
    EXPECT_LE(std::abs(at.column - column), 1);
    column = at.column;
  }
  EXPECT_EQ(column, 37);
  // The program puts the pointer back home; motion goes on from there.
  Place(pc, 39, 12);
  mouse.Take(Move(8, 8));
  mouse.Hand(pc, now);
  EXPECT_EQ(Poll(pc).row, 11);
  mouse.Take(Button(1, true));
  mouse.Take(Button(1, false));
  mouse.Hand(pc, now);
  EXPECT_EQ(Poll(pc).buttons, 2);
  mouse.Hand(pc, now);
  EXPECT_EQ(Poll(pc).buttons, 0);
  EXPECT_EQ(mouse.Waiting(), 0u);
}

TEST(TermMouse, MotionNobodyReadsIsDroppedAndClicksShrinkToTheirLastChange) {
  sim::SimPc pc;
  Place(pc, 39, 12);
  batch::TermMouse mouse;
  Clock::time_point now = Clock::now();
  mouse.Take(Move(40, 12));
  mouse.Take(Move(40, 20));
  mouse.Take(Button(0, true));
  mouse.Take(Button(0, false));
  mouse.Take(Button(1, true));
  mouse.Hand(pc, now);  // the first row of motion, which nobody reads
  EXPECT_EQ(mouse.Waiting(), 10u);
  mouse.Hand(pc, now + std::chrono::milliseconds(100));
  EXPECT_EQ(mouse.Waiting(), 10u);  // a program between two readings
  mouse.Hand(pc, now + std::chrono::seconds(1));
  EXPECT_EQ(mouse.Waiting(), 1u);  // only the right button, still down
  Poll(pc);
  mouse.Hand(pc, now + std::chrono::seconds(1));
  Reading at = Poll(pc);
  EXPECT_EQ(at.row, 13);
  EXPECT_EQ(at.buttons, 2);
}

}  // namespace
