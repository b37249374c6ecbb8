/*
 * Turns a list of environment strings into block bytes and back. Reading gathers memory up to the
 * list's end and parses it; writing serialises the strings and pokes them. Lookups and changes
 * touch the strings alone, so memory sees a change only after another write.
 */
#include "platform/sim/sim_env_block.h"

#include "platform/sim/sim_pc.h"

namespace sim {

namespace {
bool Names(const std::string& s, const std::string& name) {
  // The '=' must stand right behind the name, so PATH does not match PATHX=1.
  return s.size() > name.size() && s[name.size()] == '=' && s.compare(0, name.size(), name) == 0;
}
}  // namespace

EnvBlock EnvBlock::Parse(const std::vector<uint8_t>& bytes, size_t* end) {
  EnvBlock env;
  size_t at = 0;
  while (at < bytes.size() && bytes[at] != 0) {
    std::string s;
    while (at < bytes.size() && bytes[at] != 0) s += char(bytes[at++]);
    ++at;
    env.strings_.push_back(s);
  }
  if (end != nullptr) {
    // After a string, `at` is on the closing zero; an empty list stopped one short of it, so bytes
    // 0 0 give 2.
    size_t last = at + (env.strings_.empty() ? 1 : 0);
    *end = last < bytes.size() && bytes[last] == 0 ? last + 1 : 0;
  }
  return env;
}

EnvBlock EnvBlock::Read(const SimPc& pc, uint16_t seg, size_t limit) {
  std::vector<uint8_t> bytes;
  // Only as far as the list's end: the bytes past it may be anything.
  for (size_t i = 0; i < limit; ++i) {
    uint8_t b = pc.Peek(seg, uint16_t(i));
    bytes.push_back(b);
    // A zero in first place is an empty list; later it takes two together.
    if (b == 0 && (i == 0 || bytes[i - 1] == 0)) break;
  }
  return Parse(bytes);
}

size_t EnvBlock::Bytes() const {
  // The string A=1 alone takes 3 + 1 + 1 = 5 bytes.
  size_t bytes = strings_.empty() ? 2 : 1;
  for (const std::string& s : strings_) bytes += s.size() + 1;
  return bytes;
}

std::vector<uint8_t> EnvBlock::Serialise() const {
  std::vector<uint8_t> bytes;
  for (const std::string& s : strings_) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    bytes.push_back(0);
  }
  if (strings_.empty()) bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

void EnvBlock::Write(SimPc& pc, uint16_t seg, size_t blockBytes) const {
  std::vector<uint8_t> bytes = Serialise();
  // A list longer than `blockBytes` is still written whole, so the size must be checked before.
  for (size_t i = 0; i < blockBytes || i < bytes.size(); ++i) {
    pc.Poke(seg, uint16_t(i), i < bytes.size() ? bytes[i] : 0);
  }
}

std::optional<std::string> EnvBlock::Get(const std::string& name) const {
  for (const std::string& s : strings_) {
    if (Names(s, name)) return s.substr(name.size() + 1);
  }
  return std::nullopt;
}

void EnvBlock::Set(const std::string& name, const std::string& value) {
  std::vector<std::string> kept;
  for (const std::string& s : strings_) {
    if (!Names(s, name)) kept.push_back(s);
  }
  if (!value.empty()) kept.push_back(name + "=" + value);
  strings_ = kept;
}

}  // namespace sim
