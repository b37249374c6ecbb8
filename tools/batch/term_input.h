// What a terminal sends, turned into the PC's keys and mouse: characters
// (UTF-8 back to code page 437), the escape sequences of cursor and
// function keys with their modifiers, and xterm's SGR mouse reports.
//
// A terminal sends Alt-x and the cursor keys as Esc and more bytes in one
// write, so they arrive together; a person pressing Esc and then a key
// cannot be that quick. Bytes that come kEscWaitMs or more after an Esc
// still waiting for the rest of a sequence do not join it: the Esc is the
// Esc key, and they are read afresh (as a text-mode program's escape
// delay has it).
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace batch {

struct TermEvent {
  enum Kind { kKey, kMouseMove, kMouseButton } kind;
  uint16_t word = 0;        // kKey: the keyboard BIOS word
  int column = 0, row = 0;  // from 0
  int button = 0;           // 0 left, 1 right
  bool down = false;
};

class TermInput {
 public:
  static constexpr int64_t kEscWaitMs = 40;

  // Takes bytes as they come, at `atMs` on any steady clock; whole keys
  // and reports become events.
  void Feed(const std::string& bytes, int64_t atMs = 0);
  // The clock reads `nowMs` and nothing more came: an Esc that has waited
  // kEscWaitMs for the rest of a sequence is the Esc key after all.
  void Wait(int64_t nowMs);
  // Whatever waits is taken as it stands.
  void Flush();
  // A lone Esc or the start of a sequence is still waiting.
  bool Pending() const { return !buffer_.empty(); }
  std::vector<TermEvent> Take();

 private:
  // Parses from the front of the buffer; false when more bytes are needed.
  bool Step();
  void Key(uint16_t word);

  std::string buffer_;
  int64_t waitingSince_ = 0;  // when the front of buffer_ came
  std::vector<TermEvent> events_;
};

}  // namespace batch
