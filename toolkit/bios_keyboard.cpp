#include "toolkit/bios_keyboard.h"

#include "platform/pc.h"
#include "platform/platform.h"

uint16_t BiosReadKey() {
  Regs r;
  InitRegs(r);
  r.ah = 0x00;
  Interrupt(0x16, r);
  return r.ax;
}

bool BiosKeyWaiting() {
  Regs r;
  InitRegs(r);
  r.ah = 0x01;
  Interrupt(0x16, r);
  return (r.flags & kFlagZero) == 0;
}

uint8_t KbdFlags() { return FarPeekB(bda::kSeg, bda::kKbdFlags); }
void SetKbdFlags(uint8_t flags) { FarPokeB(bda::kSeg, bda::kKbdFlags, flags); }

void SetLockKey(uint8_t mask, bool on) {
  uint8_t flags = KbdFlags();
  SetKbdFlags(on ? uint8_t(flags | mask) : uint8_t(flags & ~mask));
}

void EmptyKeyBuffer() { FarPokeW(bda::kSeg, bda::kKbdHead, FarPeekW(bda::kSeg, bda::kKbdTail)); }
