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
// hold the name and its "=" is looked at, and only the value found is read.
bool OwnEnvValue(const char* name, Text& value) {
  uint16_t env = FarPeekW(OwnPrefixSegment(), psp::kEnvironment);
  if (env == 0) return false;  // a prefix whose block was given back
  uint16_t n = 0;
  while (name[n] != 0) ++n;
  for (uint16_t off = 0; off < kEnvLimit; off = uint16_t(off + 1)) {
    uint16_t length = FarFind(FarPtr{env, off}, uint16_t(kEnvLimit - off), 0);
    if (length == 0) return false;
    if (length > n && FarPeekB(env, uint16_t(off + n)) == '=' && StartsWith(env, off, name, n)) {
      uint16_t rest = uint16_t(length - n - 1);
      if (rest > kTextMax) return false;
      value.len = uint8_t(rest);
      FarRead(FarPtr{env, uint16_t(off + n + 1)}, value.ch, rest);
      return true;
    }
    off = uint16_t(off + length);
  }
  return false;
}
