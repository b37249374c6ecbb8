// The platform calls that read the same on every build, written once above
// the per-build primitives (far bytes, the data segment).
#include "platform/platform.h"

void InitRegs(Regs& r) {
  uint8_t* p = reinterpret_cast<uint8_t*>(&r);
  for (unsigned i = 0; i < sizeof r; ++i) p[i] = 0;
  r.ds = r.es = DataSegment();
  r.flags = kFlagCarry;
}

namespace {

// A far address as one 32-bit number, segment in the low half and offset in
// the high half: stepping the offset is adding 10000h, which also wraps it at
// 64 KiB within the segment as the CPU's own addressing does. In the 16-bit
// build this keeps the copy loops down to three registers.
uint32_t Packed(FarPtr at) { return uint32_t(at.seg) | uint32_t(at.off) << 16; }
constexpr uint32_t kNextByte = 0x10000;

}  // namespace

void FarRead(FarPtr from, void* to, uint16_t count) {
  uint8_t* p = static_cast<uint8_t*>(to);
  uint8_t* end = p + count;
  for (uint32_t at = Packed(from); p != end; at += kNextByte) *p++ = FarPeekB(uint16_t(at), uint16_t(at >> 16));
}

void FarWrite(FarPtr to, const void* from, uint16_t count) {
  const uint8_t* p = static_cast<const uint8_t*>(from);
  const uint8_t* end = p + count;
  for (uint32_t at = Packed(to); p != end; at += kNextByte) FarPokeB(uint16_t(at), uint16_t(at >> 16), *p++);
}
