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

// The first two bytes of a string that begins with `name` (never empty)
// and "=".
uint16_t Lead(const char* name) { return uint16_t(uint8_t(name[0]) | uint8_t(name[1] == 0 ? '=' : name[1]) << 8); }

// One walk for both names: the strings that begin with neither are passed
// over in one scan, and only the others are looked at. A name's first
// string decides it, whether its value fits or not.
void OwnEnvValues(const char* const* names, uint8_t count, Text* values, bool* found) {
  uint8_t open = 0;  // bit i: names[i] not decided yet
  for (uint8_t i = 0; i < count; ++i) {
    found[i] = false;
    open = uint8_t(open | 1u << i);
  }
  uint16_t env = FarPeekW(OwnPrefixSegment(), psp::kEnvironment);
  if (env == 0) return;  // a prefix whose block was given back
  uint16_t first = Lead(names[0]), other = Lead(names[count - 1]);
  for (uint16_t off = 0; off < kEnvLimit && open != 0; off = uint16_t(off + 1)) {
    off = uint16_t(off + FarSkipStrings(FarPtr{env, off}, uint16_t(kEnvLimit - off), first, other));
    uint16_t length = FarFind(FarPtr{env, off}, uint16_t(kEnvLimit - off), 0);
    if (length == 0) return;
    for (uint8_t i = 0; i < count; ++i) {
      const char* name = names[i];
      uint16_t n = 0;
      while (name[n] != 0) ++n;
      if ((open >> i & 1) == 0 || length <= n || FarPeekB(env, uint16_t(off + n)) != '=' ||
          !StartsWith(env, off, name, n))
        continue;
      open = uint8_t(open & ~(1u << i));
      uint16_t rest = uint16_t(length - n - 1);
      if (rest > kTextMax) continue;
      found[i] = true;
      values[i].len = uint8_t(rest);
      FarRead(FarPtr{env, uint16_t(off + n + 1)}, values[i].ch, rest);
    }
    off = uint16_t(off + length);
  }
}

bool OwnEnvValue(const char* name, Text& value) {
  bool found;
  OwnEnvValues(&name, 1, &value, &found);
  return found;
}
