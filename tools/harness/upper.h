// Upper-casing on the host side, by the programs' own rule (base/text.h):
// ASCII a to z only, so a DOS name, a variable name and a drive letter
// compare as DOS compares them.
#pragma once

#include <string>

#include "base/text.h"

namespace harness {

inline std::string Upper(std::string s) {
  for (char& c : s) c = UpperChar(c);
  return s;
}

}  // namespace harness
