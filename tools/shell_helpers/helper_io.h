// What the helper programs (CHOICE, MORE, FIND, SORT) ask of the DOS they
// run under. It is kept this small so that a shell can serve every call
// through int 21h and the keyboard, and a test through a script.
#pragma once

#include <stdint.h>

#include <string>

namespace helpers {

// A key from the console: a character (code page 437, Enter as 0Dh, Ctrl-C
// and Ctrl-Break both as 03h) or an extended key (arrows, function keys),
// which DOS hands over as 00h followed by the scan code.
struct Key {
  enum Kind : uint8_t { kNone, kChar, kExtended };
  Kind kind = kNone;
  uint8_t code = 0;  // the character, or the extended key's scan code

  static Key None() { return Key{}; }
  static Key Char(uint8_t c) { return Key{kChar, c}; }
  static Key Extended(uint8_t scan) { return Key{kExtended, scan}; }
  bool IsChar(uint8_t c) const { return kind == kChar && code == c; }
};

constexpr uint8_t kCtrlC = 0x03;

class HelperIo {
 public:
  virtual ~HelperIo() = default;

  // All of standard input to its end, as int 21h 3Fh on handle 0 gives it
  // until it returns no bytes: a file or pipe as it is; the console as the
  // lines typed, up to the one with Ctrl-Z.
  virtual std::string ReadStdin() = 0;
  // DOS text (code page 437, CR LF line ends) to handle 1 or handle 2.
  virtual void WriteStdout(const std::string& bytes) = 0;
  virtual void WriteStderr(const std::string& bytes) = 0;

  // One key from the console itself, not from a redirected standard input,
  // without echo. A timeout of 0 or more returns Key::None() once that
  // many milliseconds have passed with no key; a key already waiting comes
  // at once. With a negative timeout it waits as long as it takes and
  // returns None() only when no key can ever come (a headless run's keys
  // are spent): the helper then stops as on Ctrl-C.
  virtual Key ReadKey(long timeoutMs) = 0;
  // A clock in milliseconds from any origin; CHOICE /T counts its time out
  // on it across the wrong keys it refuses.
  virtual uint32_t ClockMs() = 0;
  // The error tone (the console's bell), heard even when standard output
  // goes elsewhere.
  virtual void Tone() = 0;

  // The text screen's size, which MORE pages by.
  virtual int Rows() = 0;
  virtual int Columns() = 0;

  // A whole file by its DOS name (drive and path as DOS takes them); false
  // when DOS cannot open or read it.
  virtual bool ReadFile(const std::string& name, std::string& bytes) = 0;
};

}  // namespace helpers
