// What a terminal sends, turned into the PC's keys and mouse: characters
// (UTF-8 back to code page 437), the escape sequences of cursor and
// function keys with their modifiers, and xterm's SGR mouse reports.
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
  // Takes bytes as they come; whole keys and reports become events.
  void Feed(const std::string& bytes);
  // No more bytes came for a while: an Esc waiting for the rest of a
  // sequence is the Esc key after all.
  void Flush();
  // A lone Esc or the start of a sequence is still waiting.
  bool Pending() const { return !buffer_.empty(); }
  std::vector<TermEvent> Take();

 private:
  // Parses from the front of the buffer; false when more bytes are needed.
  bool Step();
  void Key(uint16_t word);

  std::string buffer_;
  std::vector<TermEvent> events_;
};

}  // namespace batch
