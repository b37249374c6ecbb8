// The terminal's mouse reports as a PC mouse's motion. A terminal tells
// where its pointer stands; a mouse tells how far it moved, and a DOS
// program that reads it by motion (the pick list puts the pointer back at
// its home after every move it acts on) must see each cell the hand moves.
// So each cell of the terminal pointer's path becomes one cell of motion,
// handed to the PC only once the program has read the one before: a
// program that polls the mouse sees every cell, as it would under DOS
// while the hand moves.
#pragma once

#include <chrono>
#include <deque>

#include "platform/sim/sim_pc.h"
#include "tools/batch/term_input.h"

namespace batch {

class TermMouse {
 public:
  using Clock = std::chrono::steady_clock;

  // A kMouseMove or kMouseButton event of the terminal.
  void Take(const TermEvent& e);
  // Hands the next step to the PC once it has read the last one. A step
  // not read for a while means the program is not reading the mouse: the
  // motion waiting behind it is dropped (a DOS program that reads the
  // mouse later finds only where it is, and the pick list puts it home
  // anyway) and the clicks shrink to each button's last change.
  void Hand(sim::SimPc& pc, Clock::time_point now);
  size_t Waiting() const { return pending_.size(); }

 private:
  struct Step {
    bool button;
    int dx, dy;  // a move of one cell at most each way
    int which;   // the button: 0 left, 1 right
    bool down;
  };
  void DropStale();

  std::deque<Step> pending_;
  bool placed_ = false;  // the first report only tells where the pointer is
  int column_ = 0, row_ = 0;
  bool down_[2] = {false, false};  // the buttons as handed to the PC
  bool handing_ = false;           // a step is with the PC, not yet read
  Clock::time_point handedAt_{};
};

}  // namespace batch
