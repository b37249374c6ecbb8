// The words of the host tools' command lines: plain decimal numbers, hex
// key words, date or time triples and adapter names, read strictly
// (nothing else in the word, no sign, no overflow).
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "platform/sim/sim_pc.h"

namespace harness {

// At most `maxDigits` decimal digits and nothing else.
bool DecimalWord(const std::string& s, long& out, size_t maxDigits = 9);
// One to four hex digits.
bool HexWord(const std::string& s, uint16_t& out);
// Hex words with commas between them, such as 1C0D,011B.
bool HexWords(const std::string& s, std::vector<uint16_t>& out);
// Three decimal numbers with `sep` between them, such as 2026-12-20.
bool Triple(const std::string& s, char sep, int& a, int& b, int& c);

// The display adapters by the names the tools and the fuzz target's text
// give them, in the order of the fuzz input's adapter byte.
struct AdapterName {
  const char* name;
  sim::Adapter adapter;
};
extern const AdapterName kAdapterNames[4];
// The adapter of a name ("vga", "ega", "cga", "mono").
bool AdapterNamed(const std::string& s, sim::Adapter& out);

}  // namespace harness
