// The platform calls that read the same on every build, written once above
// the per-build primitives (the data segment). The block copies stay with
// each build: the DOS one is a single string move, which a screen's worth
// of bytes needs (a byte call each would cost a 4,000-byte copy about 13 ms
// on a machine of 3,000 instructions a millisecond).
#include "platform/platform.h"

void InitRegs(Regs& r) {
  r = Regs{};
  r.ds = r.es = DataSegment();
  r.flags = kFlagCarry;
}

namespace {

// Every Request fills it whole first.
Regs Shared;

}  // namespace

const Regs& Request(uint8_t vector, uint16_t ax) {
  InitRegs(Shared);
  Shared.ax = ax;
  Interrupt(vector, Shared);
  return Shared;
}
