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

// Request and DosRequest fill it whole first.
Regs Shared;

}  // namespace

const Regs& Request(uint8_t vector, uint16_t ax) {
  InitRegs(Shared);
  Shared.ax = ax;
  Interrupt(vector, Shared);
  return Shared;
}

// Every field set here, as InitRegs would leave it but for the ones given:
// the file requests of a run are many, and a cleared struct filled again
// costs each of them more.
__attribute__((noinline)) bool DosRequest(uint32_t bxax, uint16_t cx, FarPtr dsdx) {
  Regs& r = Shared;
  r.ax = uint16_t(bxax);
  r.bx = uint16_t(bxax >> 16);
  r.cx = cx;
  r.dx = dsdx.off;
  r.si = r.di = r.bp = 0;
  r.ds = dsdx.seg;
  r.es = DataSegment();
  r.flags = kFlagCarry;
  Interrupt(0x21, r);
  return (r.flags & kFlagCarry) == 0;
}

const Regs& RequestRegs() { return Shared; }
