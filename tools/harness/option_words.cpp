/*
 * Reads whole words into numbers, key words and adapters, giving false at the first thing that
 * does not fit. Triple builds on DecimalWord and HexWords on HexWord, so the strictness about
 * empty and stray characters sits in those two. Apart from HexWords, a failed read leaves the
 * outputs untouched.
 */
#include "tools/harness/option_words.h"

namespace harness {

bool DecimalWord(const std::string& s, long& out, size_t maxDigits) {
  // The default limit of nine digits keeps n at 999999999 or less, which fits a 32-bit long; the
  // length check is what prevents overflow.
  if (s.empty() || s.size() > maxDigits) return false;
  long n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  out = n;
  return true;
}

bool HexWord(const std::string& s, uint16_t& out) {
  if (s.empty() || s.size() > 4) return false;
  unsigned n = 0;
  for (char c : s) {
    int d = (c >= '0' && c <= '9')   ? c - '0'
            : (c >= 'A' && c <= 'F') ? c - 'A' + 10
            : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                     : -1;
    if (d < 0) return false;
    n = n * 16 + unsigned(d);
  }
  out = uint16_t(n);
  return true;
}

bool HexWords(const std::string& s, std::vector<uint16_t>& out) {
  size_t from = 0;
  while (true) {
    size_t comma = s.find(',', from);
    uint16_t word;
    // An empty piece fails in HexWord, so "1C0D," is refused, though 1C0D is already in `out` by
    // then.
    if (!HexWord(s.substr(from, comma == std::string::npos ? std::string::npos : comma - from), word)) return false;
    out.push_back(word);
    if (comma == std::string::npos) return true;
    from = comma + 1;
  }
}

bool Triple(const std::string& s, char sep, int& a, int& b, int& c) {
  size_t one = s.find(sep), two = one == std::string::npos ? one : s.find(sep, one + 1);
  // Exactly two separators are allowed; empty numbers between them are left to DecimalWord to
  // refuse.
  if (two == std::string::npos || s.find(sep, two + 1) != std::string::npos) return false;
  long x, y, z;
  if (!DecimalWord(s.substr(0, one), x) || !DecimalWord(s.substr(one + 1, two - one - 1), y) ||
      !DecimalWord(s.substr(two + 1), z)) {
    return false;
  }
  a = int(x);
  b = int(y);
  c = int(z);
  return true;
}

const AdapterName kAdapterNames[4] = {
    {"vga", sim::Adapter::Vga}, {"ega", sim::Adapter::Ega}, {"cga", sim::Adapter::Cga}, {"mono", sim::Adapter::Mono}};

bool AdapterNamed(const std::string& s, sim::Adapter& out) {
  for (const AdapterName& a : kAdapterNames) {
    if (s == a.name) {
      out = a.adapter;
      return true;
    }
  }
  return false;
}

}  // namespace harness
