// What the fuzz target knows of each command beyond the program's own
// table: the variable it may store, its highest exit code and how long a
// correct run of it may take. A command missing here stores nothing, ends
// with 0 (or 255 after Ctrl-Break) and takes at most kDefaultRunSeconds.
#pragma once

#include <stdint.h>

#include <string>

namespace fuzz {

constexpr uint32_t kDefaultRunSeconds = 60;

struct CommandFacts {
  const char* program;
  const char* word;      // the command word, in capitals
  const char* variable;  // the name it stores, or nullptr
  uint8_t maxExit;       // the highest exit code it may end with, 255 aside
  uint32_t runSeconds;   // the longest correct run in virtual time; 0: the default
};

// The facts of `word` (in capitals) in `program`; a word of no row gets
// the defaults.
CommandFacts FactsOf(const std::string& program, const std::string& word);

}  // namespace fuzz
