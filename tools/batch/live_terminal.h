// The simulated PC on a Linux terminal while a batch file runs: its screen
// drawn live in the sixteen colours with code page 437 as Unicode, the
// terminal's keys as BIOS keys, its mouse (where the terminal reports
// one, xterm style) as the int 33h mouse, moved a cell for each cell the
// terminal's pointer moves, and the speaker as the bell.
// Virtual time follows real time, so waits, clocks and animations run at
// their own speed.
//
// The terminal is given back (modes, colours, cursor) on every way out:
// the end of the run, an exit, Ctrl-C (which ends the runner), a fatal
// signal. The last picture stays on it untouched, and the host's cursor
// stands where DOS's cursor was, on a terminal of any height, so the
// host's prompt comes where DOS's next prompt would; a run stopped short
// says so on a line below the picture.
#pragma once

#include <stdint.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/sim/sim_pc.h"
#include "tools/batch/term_input.h"
#include "tools/batch/term_mouse.h"

namespace batch {

class Shell;

class LiveTerminal {
 public:
  LiveTerminal() = default;
  ~LiveTerminal() { Close(); }
  LiveTerminal(const LiveTerminal&) = delete;
  LiveTerminal& operator=(const LiveTerminal&) = delete;

  // Takes the terminal on standard input and output; false with the reason
  // when they are no terminal or it is smaller than 80 x 25. Ctrl-C ends
  // the runner, or with `ctrlCIsKey` reaches the PC as its key.
  bool Open(bool mouse, bool ctrlCIsKey, std::string& why);
  // Gives the terminal back; the last screen stays on it, the cursor where
  // DOS's was, or on a line below the picture when the run was `stopped`.
  void Close(bool stopped = true);

  // Hooks the PC's waits and key reads; `shell` hears of every key typed.
  void Attach(sim::SimPc& pc, Shell& shell);
  // Draws what changed since the last picture (all of it when `whole`).
  void Draw(const sim::SimPc& pc, bool whole = false);

 private:
  void Pace(sim::SimPc& pc);
  void TakeInput(sim::SimPc& pc, int waitMs);
  void Sound(sim::SimPc& pc);
  void Out(const std::string& bytes);

  using Clock = std::chrono::steady_clock;
  bool open_ = false;
  bool mouseReports_ = false;
  Shell* shell_ = nullptr;
  TermInput input_;
  TermMouse mouse_;
  Clock::time_point lastDraw_{};
  Clock::time_point lastBell_{};
  // Virtual and real time at the last point the two were set level.
  bool paced_ = false;
  uint64_t virtualUs_ = 0, lastNowUs_ = 0;
  Clock::time_point realBase_{};
  uint64_t virtualBase_ = 0;
  size_t speakerSeen_ = 0;
  int beepsSeen_ = 0;
  // What the terminal shows: cells, and the cursor (-1: hidden).
  std::vector<uint16_t> shown_;
  int shownColumns_ = 0, shownRows_ = 0;
  int shownCursor_ = -2;
  int termColumns_ = 80, termRows_ = 25;
};

}  // namespace batch
