// Texts from and to std::string, for tests.
#pragma once

#include <string>

#include "base/text.h"

inline Text T(const std::string& s) {
  Text t;
  TextClear(t);
  for (char c : s) TextAdd(t, c);
  return t;
}

inline std::string S(const Text& t) { return std::string(t.ch, t.len); }
