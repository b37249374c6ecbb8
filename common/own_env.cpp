#include "common/own_env.h"

#include "platform/pc.h"
#include "platform/platform.h"

namespace {

// DOS keeps an environment below 32 KiB; a block without its closing empty
// string stops there.
constexpr uint16_t kEnvLimit = 0x8000;

// The `n` characters of `name` start the string at `off`.
bool StartsWith(uint16_t env, uint16_t off, const char* name, uint16_t n) {
  for (uint16_t i = 0; i < n; ++i) {
    if (FarPeekB(env, uint16_t(off + i)) != uint8_t(name[i])) return false;
  }
  return true;
}

}  // namespace

// Each string's end is found with one scan; only a string long enough to
// hold a name and its "=" is looked at, and only a value found is read.
uint8_t OwnEnvValues(const char* first, const char* second, Text& firstValue, Text& secondValue) {
  uint16_t env = FarPeekW(OwnPrefixSegment(), psp::kEnvironment);
  if (env == 0) return 0;  // a prefix whose block was given back
  uint8_t found = 0, seen = 0;
  for (uint16_t off = 0; off < kEnvLimit && seen != 3; off = uint16_t(off + 1)) {
    uint16_t length = FarFind(FarPtr{env, off}, uint16_t(kEnvLimit - off), 0);
    if (length == 0) break;
    for (uint8_t bit = 1; bit <= 2; ++bit) {
      const char* name = bit == 1 ? first : second;
      uint16_t n = 0;
      while (name[n] != 0) ++n;
      if ((seen & bit) || length <= n || FarPeekB(env, uint16_t(off + n)) != '=' || !StartsWith(env, off, name, n))
        continue;
      seen = uint8_t(seen | bit);
      uint16_t rest = uint16_t(length - n - 1);
      if (rest > kTextMax) continue;
      Text& value = bit == 1 ? firstValue : secondValue;
      value.len = uint8_t(rest);
      FarRead(FarPtr{env, uint16_t(off + n + 1)}, value.ch, rest);
      found = uint8_t(found | bit);
    }
    off = uint16_t(off + length);
  }
  return found;
}
