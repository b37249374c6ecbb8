#include "tools/batch/master_env.h"

#include <algorithm>
#include <cstring>

namespace batch {

namespace {

// The block in place: the PC's memory is a power of two in size, so an
// address wraps as Peek wraps it.
struct Block {
  const std::vector<uint8_t>& memory;
  uint32_t base, mask;
  size_t size;
  explicit Block(const sim::SimPc& pc)
      : memory(const_cast<sim::SimPc&>(pc).Memory()),
        base(uint32_t(pc.MasterEnvSeg()) << 4),
        mask(uint32_t(memory.size() - 1)),
        size(pc.MasterEnvBytes()) {}
  uint8_t operator[](size_t i) const { return memory[(base + i) & mask]; }
  // The end of the string that starts at `at`: its zero, or the block's end.
  size_t StringEnd(size_t at) const {
    while (at < size && (*this)[at] != 0) ++at;
    return at;
  }
  // Whether the string at `at` is NAME=..., as EnvBlock matches names.
  bool Names(size_t at, const std::string& name) const {
    for (size_t k = 0; k < name.size(); ++k) {
      if (at + k >= size || (*this)[at + k] != uint8_t(name[k])) return false;
    }
    return at + name.size() < size && (*this)[at + name.size()] == '=';
  }
};

}  // namespace

std::string MasterVariable(const sim::SimPc& pc, const std::string& name) {
  Block b(pc);
  // As EnvBlock::Read: strings up to an empty one, no further than the block.
  for (size_t at = 0; at < b.size && b[at] != 0; at = b.StringEnd(at) + 1) {
    if (b.Names(at, name)) {
      std::string value;
      for (size_t i = at + name.size() + 1, end = b.StringEnd(at); i < end; ++i) value += char(b[i]);
      return value;
    }
  }
  return "";
}

bool SetMasterVariable(sim::SimPc& pc, const std::string& name, const std::string& value) {
  Block b(pc);
  // The list without NAME=..., NAME=value after it, and its end: one zero
  // more, or two for a list of no strings.
  std::vector<uint8_t> list;
  list.reserve(b.size);
  for (size_t at = 0; at < b.size && b[at] != 0;) {
    size_t end = b.StringEnd(at);
    if (!b.Names(at, name)) {
      for (size_t i = at; i < end; ++i) list.push_back(b[i]);
      list.push_back(0);
    }
    at = end + 1;
  }
  if (!value.empty()) {
    list.insert(list.end(), name.begin(), name.end());
    list.push_back('=');
    list.insert(list.end(), value.begin(), value.end());
    list.push_back(0);
  }
  if (list.empty()) list.push_back(0);
  list.push_back(0);
  if (list.size() > b.size) return false;
  // Zeros up to the block's end; only the bytes that change are written.
  // The zeros after the list are most of the block and mostly there
  // already: a block that does not wrap is searched for a byte that is
  // not one at memory speed.
  size_t from = list.size();
  if (b.base + b.size <= b.memory.size()) {
    static const std::vector<uint8_t> kZeros(sim::kMaxEnvBytes, 0);
    const uint8_t* tail = b.memory.data() + b.base + from;
    size_t n = b.size - from;
    from = n <= kZeros.size() && std::memcmp(tail, kZeros.data(), n) == 0
               ? b.size
               : from + size_t(std::find_if(tail, tail + n, [](uint8_t c) { return c != 0; }) - tail);
  }
  for (size_t i = 0; i < b.size; ++i) {
    if (i == list.size()) i = from;
    if (i >= b.size) break;
    uint8_t want = i < list.size() ? list[i] : 0;
    if (b[i] != want) pc.Poke(pc.MasterEnvSeg(), uint16_t(i), want);
  }
  return true;
}

}  // namespace batch
