// Keys for a run without a person: a list of keys, waits and mouse clicks,
// handed to the simulated PC one key at a time, each when a program (or
// the interpreter's PAUSE) asks for one, as someone at the keyboard would
// type them.
//
// The list is words separated by blanks or line ends:
//   Enter Esc Tab Backspace Space Up Down Left Right Home End PgUp PgDn
//   Ins Del F1..F12 Shift-Tab Ctrl-Left ... Ctrl-A..Ctrl-Z Alt-A..Alt-Z
//   Ctrl-Break                 named keys, in any case
//   y  5  /                    a single character is that key
//   "some text"                each character typed in turn
//   #1C0D                      a keyboard BIOS word in hex
//   +500                       500 ms pass before the next key comes
//   click:C,R  rclick:C,R      a left or right click on column C, row R
//   mouse:C,R                  the mouse moves to column C, row R
#pragma once

#include <stdint.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/sim/sim_pc.h"

namespace batch {

struct KeyAction {
  enum Kind { kKey, kBreak, kWait, kMouseTo, kMouseButton } kind;
  uint16_t word = 0;
  int ms = 0;
  int column = 0, row = 0;  // from 0
  int button = 0;           // 0 left, 1 right
  bool down = false;
};

class KeyScript {
 public:
  // Parses a key list; false with the reason when a word is none of the
  // above.
  bool Parse(const std::string& text, std::string& why);
  bool Empty() const { return actions_.empty(); }
  // The BIOS words of the keys, in order; false when the list also holds
  // waits, mouse actions or Ctrl-Break, which are no word in the buffer.
  bool Words(std::vector<uint16_t>& words) const;
  // Hands the next key (and the waits and mouse actions before it) to the
  // PC; false when nothing is left.
  bool HandNext(sim::SimPc& pc);

 private:
  std::deque<KeyAction> actions_;
};

}  // namespace batch
