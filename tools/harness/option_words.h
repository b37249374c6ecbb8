// The words of the host tools' command lines: plain decimal numbers, hex
// key words and date or time triples, read strictly (nothing else in the
// word, no sign, no overflow).
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace harness {

// At most `maxDigits` decimal digits and nothing else.
bool DecimalWord(const std::string& s, long& out, size_t maxDigits = 9);
// One to four hex digits.
bool HexWord(const std::string& s, uint16_t& out);
// Hex words with commas between them, such as 1C0D,011B.
bool HexWords(const std::string& s, std::vector<uint16_t>& out);
// Three decimal numbers with `sep` between them, such as 2026-12-20.
bool Triple(const std::string& s, char sep, int& a, int& b, int& c);

}  // namespace harness
