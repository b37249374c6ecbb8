/*
 * Turns the bytes a terminal sends into BIOS-style key words (scan code high, character low) and
 * mouse events. Feed appends bytes to buffer_, Step takes one key or sequence at a time off its
 * front, and the events queue in events_ until Take hands them over. A sequence may arrive in
 * pieces, so Step leaves the buffer alone and returns false while it needs more. Wait flushes what
 * has stood for kEscWaitMs, which is how a lone Esc becomes a key, so it must be called even when
 * no bytes come.
 */
#include "tools/batch/term_input.h"

#include "tools/batch/bios_keys.h"
#include "tools/harness/terminal.h"

namespace batch {

namespace {

// Code page 437 by Unicode: the reverse of the screen's glyph table.
uint8_t FromUnicode(uint32_t u) {
  // ASCII never gets here, so the upper half is enough. Each glyph's UTF-8 is decoded to compare:
  // C3 A9 gives 3 << 6 | 0x29 = 0xE9. A result of 0 means no such character.
  for (int c = 0x80; c < 0x100; ++c) {
    std::string s = harness::Cp437ToUtf8(uint8_t(c));
    uint32_t v = 0;
    if (s.size() == 2) v = uint32_t(s[0] & 0x1F) << 6 | uint32_t(s[1] & 0x3F);
    if (s.size() == 3) v = uint32_t(s[0] & 0x0F) << 12 | uint32_t(s[1] & 0x3F) << 6 | uint32_t(s[2] & 0x3F);
    if (v == u) return uint8_t(c);
  }
  return 0;
}

// The keys of "ESC [ n ~".
uint16_t TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return 0x4700;
    case 2:
      return 0x5200;
    case 3:
      return 0x5300;
    case 4:
    case 8:
      return 0x4F00;
    case 5:
      return 0x4900;
    case 6:
      return 0x5100;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      // F1 to F5: 13 gives 0x3D00, F3. The terminal's numbers skip 16, so F6 to F10 start anew at
      // 17.
      return uint16_t((0x3B + n - 11) << 8);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return uint16_t((0x40 + n - 17) << 8);
    case 23:
      return 0x8500;
    case 24:
      return 0x8600;
    default:
      return 0;
  }
}

// The keys of "ESC [ x" and "ESC O x".
uint16_t LetterKey(char c) {
  switch (c) {
    case 'A':
      return 0x4800;
    case 'B':
      return 0x5000;
    case 'C':
      return 0x4D00;
    case 'D':
      return 0x4B00;
    case 'H':
      return 0x4700;
    case 'F':
      return 0x4F00;
    case 'P':
      return 0x3B00;
    case 'Q':
      return 0x3C00;
    case 'R':
      return 0x3D00;
    case 'S':
      return 0x3E00;
    case 'Z':
      return 0x0F00;
    default:
      return 0;
  }
}

std::vector<int> Numbers(const std::string& s) {
  // Starts with one 0, so n[0] exists even without parameters: "" gives {0} and "1;5" gives {1,
  // 5}.
  std::vector<int> out{0};
  for (char c : s) {
    if (c == ';') {
      out.push_back(0);
    } else if (c >= '0' && c <= '9') {
      out.back() = out.back() * 10 + (c - '0');
    }
  }
  return out;
}

}  // namespace

void TermInput::Key(uint16_t word) {
  TermEvent e{TermEvent::kKey};
  e.word = word;
  events_.push_back(e);
}

void TermInput::Feed(const std::string& bytes, int64_t atMs) {
  // Runs before the append, so an Esc that has waited too long becomes a key instead of joining
  // the new bytes.
  Wait(atMs);
  if (buffer_.empty()) waitingSince_ = atMs;
  size_t before = buffer_.size() + bytes.size();
  buffer_ += bytes;
  while (!buffer_.empty() && Step()) {
  }
  // What still waits came with these bytes once its older front is gone.
  if (buffer_.size() < before) waitingSince_ = atMs;
}

void TermInput::Wait(int64_t nowMs) {
  if (!buffer_.empty() && nowMs - waitingSince_ >= kEscWaitMs) Flush();
}

void TermInput::Flush() {
  while (!buffer_.empty()) {
    if (Step()) continue;
    // An unfinished sequence: its Esc is a key, the rest is typed text;
    // a character cut short is dropped.
    if (buffer_[0] == 0x1B) Key(0x011B);
    buffer_.erase(0, 1);
  }
}

std::vector<TermEvent> TermInput::Take() {
  std::vector<TermEvent> out;
  out.swap(events_);
  return out;
}

// Needs a non-empty buffer. True means bytes were consumed, perhaps without an event; false means
// the buffer is unchanged.
bool TermInput::Step() {
  uint8_t c = uint8_t(buffer_[0]);
  if (c == 0x1B) {
    if (buffer_.size() < 2) return false;
    char kind = buffer_[1];
    if (kind == '[' || kind == 'O') {
      size_t end = 2;
      while (end < buffer_.size() && !(buffer_[end] >= 0x40 && buffer_[end] <= 0x7E)) ++end;
      if (end >= buffer_.size()) return false;
      std::string params = buffer_.substr(2, end - 2);
      char final = buffer_[end];
      // Erased before it is decoded, so an unknown sequence vanishes whole instead of being typed.
      buffer_.erase(0, end + 1);
      if (kind == '[' && !params.empty() && params[0] == '<' && (final == 'M' || final == 'm')) {
        std::vector<int> n = Numbers(params.substr(1));
        if (n.size() < 3) return true;
        int b = n[0];
        TermEvent e{TermEvent::kMouseMove};
        e.column = n[1] - 1;
        e.row = n[2] - 1;
        // The move goes first so that a press finds the pointer in place: "<0;10;5M" gives column
        // 9, row 4, then button 0 down.
        events_.push_back(e);
        if (b & 64) return true;  // the wheel
        if (!(b & 32) && ((b & 3) == 0 || (b & 3) == 2)) {
          TermEvent press{TermEvent::kMouseButton};
          press.button = (b & 3) == 2 ? 1 : 0;
          press.down = final == 'M';
          events_.push_back(press);
        }
        return true;
      }
      std::vector<int> n = Numbers(params);
      int mod = n.size() > 1 ? n[1] - 1 : 0;  // bit 0 shift, 1 alt, 2 ctrl
      uint16_t base = final == '~' ? TildeKey(n[0]) : LetterKey(final);
      // "ESC [ 1;5C" has mod 4, so Right goes out with Ctrl alone.
      if (base != 0) Key(WithModifiers(base, mod & 1, mod & 4, mod & 2));
      return true;
    }
    // Esc and a character: the character with Alt, for letters and digits.
    buffer_.erase(0, 1);
    uint16_t word;
    if (KeyNamed(std::string("Alt-") + char(kind), word)) {
      Key(word);
      buffer_.erase(0, 1);
    } else {
      // The character stays in the buffer for the next Step.
      Key(0x011B);
    }
    return true;
  }
  if (c < 0x80) {
    Key(KeyForChar(c));
    buffer_.erase(0, 1);
    return true;
  }
  // UTF-8: the lead byte tells the length.
  size_t len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
  if (buffer_.size() < len) return false;
  uint32_t u = len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
  for (size_t i = 1; i < len; ++i) u = u << 6 | (uint8_t(buffer_[i]) & 0x3F);
  buffer_.erase(0, len);
  // A stray byte, or a character outside code page 437, gives 0 and is dropped.
  uint8_t cp = len == 1 ? 0 : FromUnicode(u);
  if (cp != 0) Key(cp);
  return true;
}

}  // namespace batch
