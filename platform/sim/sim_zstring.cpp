#include "platform/sim/sim_zstring.h"

#include "platform/sim/sim_pc.h"

namespace sim {

std::string ReadZ(const SimPc& pc, uint16_t seg, uint16_t off, size_t max) {
  std::string s;
  for (size_t i = 0; i < max; ++i) {
    char c = char(pc.Peek(seg, uint16_t(off + i)));
    if (c == 0) break;
    s += c;
  }
  return s;
}

void WriteZ(SimPc& pc, uint16_t seg, uint16_t off, const std::string& s, size_t field) {
  size_t bytes = field > s.size() ? field : s.size() + 1;
  for (size_t i = 0; i < bytes; ++i) pc.Poke(seg, uint16_t(off + i), i < s.size() ? uint8_t(s[i]) : 0);
}

}  // namespace sim
