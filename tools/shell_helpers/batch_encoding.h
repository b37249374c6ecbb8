// Batch files written on Linux: UTF-8 read as the code page 437 bytes the
// shell and DOS work in. Line ends (CR LF, LF, CR) pass as they are.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace helpers {

enum class Encoding {
  kCp437,  // the bytes as they are
  kUtf8,   // read as UTF-8; what code page 437 lacks becomes '?'
  kAuto,   // UTF-8 when it is that and all of it fits code page 437
};

// "cp437", "utf8" or "auto", any case; false for another word.
bool EncodingNamed(const std::string& word, Encoding& encoding);

// A character of the file that has no code page 437 byte, or a byte that
// is no part of valid UTF-8.
struct Unmapped {
  int line = 0;       // from 1
  uint32_t code = 0;  // the character, or the byte when notUtf8
  bool notUtf8 = false;
};

struct Decoded {
  std::string bytes;               // code page 437
  bool converted = false;          // true when bytes differ from the file's
  std::vector<Unmapped> unmapped;  // only for kUtf8; each is a '?' in bytes
};

// The byte read for `u` in a batch file, or -1. The control characters'
// graphics map to their codes (the smiling face to 01h), except those of
// tab, LF, CR and Ctrl-Z: as those bytes they would split the line or end
// the file rather than show a glyph.
int BatchByteFor(char32_t u);

// A file's bytes as the shell reads them. Only what comes before the
// first Ctrl-Z is read, as the shell stops there; the rest is kept as it
// is. A UTF-8 byte order mark at the start is dropped when converting.
Decoded DecodeBatchFile(const std::string& bytes, Encoding encoding);

// The one line for standard error about a decoded file named `name`
// (CR LF not included); empty when nothing was converted or lost.
std::string DecodingNotice(const std::string& name, const Decoded& decoded);

}  // namespace helpers
