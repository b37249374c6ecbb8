/*
 * Converts a batch file from UTF-8 to code page 437 and words a notice about what was lost.
 * DecodeBatchFile steps through the bytes with ReadUtf8, maps each character with BatchByteFor and
 * records the failures, from which DecodingNotice builds its line. Under kAuto the whole
 * conversion is tried first and then dropped if it does not qualify.
 */
#include "tools/shell_helpers/batch_encoding.h"

#include <cstdio>

#include "tools/harness/cp437.h"
#include "tools/shell_helpers/helper_text.h"

namespace helpers {

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
// Unmapped characters a notice names before it gives only their number.
constexpr size_t kNamedInNotice = 3;

bool Continues(const std::string& s, size_t i) { return i < s.size() && (uint8_t(s[i]) & 0xC0) == 0x80; }

// The length of the UTF-8 sequence at s[i] with its character in `u`; 0
// when the bytes there are not UTF-8 (overlong forms, surrogates and
// characters past U+10FFFF included).
size_t ReadUtf8(const std::string& s, size_t i, char32_t& u) {
  // The caller must give an i inside the string; Continues checks the bounds of the bytes that
  // follow. Lead bytes C0h and C1h could only start overlong forms, and those from F5h up only
  // characters past U+10FFFF.
  uint8_t b = uint8_t(s[i]);
  size_t length;
  char32_t least;
  if (b < 0x80) {
    u = b;
    return 1;
  } else if (b >= 0xC2 && b <= 0xDF) {
    length = 2, least = 0x80, u = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3, least = 0x800, u = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4, least = 0x10000, u = b & 0x07;
  } else {
    return 0;
  }
  for (size_t k = 1; k < length; ++k) {
    if (!Continues(s, i + k)) return 0;
    u = u << 6 | (uint8_t(s[i + k]) & 0x3F);
  }
  // E0 80 80 has the right shape but yields 0, below the least value for three bytes, so it is
  // refused here.
  if (u < least || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

bool EncodingNamed(const std::string& word, Encoding& encoding) {
  std::string w = Upper(word);
  if (w == "CP437") {
    encoding = Encoding::kCp437;
  } else if (w == "UTF8") {
    encoding = Encoding::kUtf8;
  } else if (w == "AUTO") {
    encoding = Encoding::kAuto;
  } else {
    return false;
  }
  return true;
}

int BatchByteFor(char32_t u) {
  int b = harness::Cp437FromUnicode(u);
  // Only characters from 80h up are refused, so a real tab or line end in the file still passes.
  if (u >= 0x80 && (b == '\t' || b == '\n' || b == '\r' || b == kCtrlZ)) return -1;
  return b;
}

Decoded DecodeBatchFile(const std::string& bytes, Encoding encoding) {
  Decoded d;
  d.bytes = bytes;
  if (encoding == Encoding::kCp437) return d;
  // Searching the raw bytes is enough: 1Ah is no continuation byte, so it cannot sit inside a
  // valid sequence.
  size_t end = bytes.find(char(kCtrlZ));
  if (end == std::string::npos) end = bytes.size();
  bool mark = bytes.compare(0, 3, kByteOrderMark) == 0;
  bool multibyte = mark, fits = true;
  std::string out;
  int line = 1;
  for (size_t i = mark ? 3 : 0; i < end;) {
    char32_t u = 0;
    size_t length = ReadUtf8(bytes, i, u);
    int b = length ? BatchByteFor(u) : -1;
    if (b < 0) {
      fits = false;
      d.unmapped.push_back(length ? Unmapped{line, uint32_t(u), false} : Unmapped{line, uint8_t(bytes[i]), true});
      out += '?';
    } else {
      out += char(b);
    }
    if (u == '\n' || (u == '\r' && (i + 1 >= end || bytes[i + 1] != '\n'))) ++line;
    multibyte = multibyte || length > 1;
    // A bad sequence is passed one byte at a time. E2 41 gives '?' for E2h, and then 41h is read
    // afresh as 'A'.
    i += length ? length : 1;
  }
  // Plain ASCII has no multibyte sequence and comes back as it was. d.bytes still holds the
  // original here, and clearing the list keeps the notice empty.
  if (encoding == Encoding::kAuto && !(fits && multibyte)) {
    d.unmapped.clear();
    return d;
  }
  out += bytes.substr(end);
  d.converted = out != bytes;
  d.bytes = out;
  return d;
}

std::string DecodingNotice(const std::string& name, const Decoded& decoded) {
  if (decoded.unmapped.empty()) return decoded.converted ? name + ": read as UTF-8 in code page 437" : "";
  std::string notice = name + ": read as UTF-8; " + std::to_string(decoded.unmapped.size()) +
                       (decoded.unmapped.size() == 1 ? " character" : " characters") +
                       " without a code page 437 form read as ?:";
  for (size_t i = 0; i < decoded.unmapped.size() && i < kNamedInNotice; ++i) {
    const Unmapped& u = decoded.unmapped[i];
    char item[48];
    std::snprintf(item, sizeof item, u.notUtf8 ? "%s line %d byte %02X (not UTF-8)" : "%s line %d U+%04X", i ? "," : "",
                  u.line, unsigned(u.code));
    notice += item;
  }
  if (decoded.unmapped.size() > kNamedInNotice) notice += ", ...";
  return notice;
}

}  // namespace helpers
