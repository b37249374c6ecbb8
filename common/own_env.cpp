#include "common/own_env.h"

#include "platform/pc.h"
#include "platform/platform.h"

namespace {

// DOS keeps an environment below 32 KiB; a block without its closing empty
// string stops there.
constexpr uint16_t kEnvLimit = 0x8000;

}  // namespace

bool OwnEnvValue(const char* name, Text& value) {
  uint16_t env = FarPeekW(OwnPrefixSegment(), psp::kEnvironment);
  if (env == 0) return false;  // a prefix whose block was given back
  uint16_t off = 0;
  while (off < kEnvLimit && FarPeekB(env, off) != 0) {
    uint16_t at = off;
    const char* n = name;
    while (*n != 0 && FarPeekB(env, at) == uint8_t(*n)) ++n, ++at;
    bool match = *n == 0 && FarPeekB(env, at) == '=';
    if (match) {
      TextClear(value);
      for (++at; at < kEnvLimit && FarPeekB(env, at) != 0; ++at) {
        if (value.len == kTextMax) return false;
        TextAdd(value, char(FarPeekB(env, at)));
      }
      return true;
    }
    while (off < kEnvLimit && FarPeekB(env, off) != 0) ++off;
    ++off;
  }
  return false;
}
