/*
 * Reads keys through int 16h and reaches the flag byte and type-ahead ring directly in the BIOS
 * data area.
 */
#include "toolkit/bios_keyboard.h"

#include "platform/pc.h"
#include "platform/platform.h"

namespace {

uint16_t ReadWith(uint8_t function) { return Request(0x16, uint16_t(function << 8)).ax; }

// The BIOS sets the zero flag when its buffer is empty, so a clear flag means a key.
bool WaitingWith(uint8_t function) { return (Request(0x16, uint16_t(function << 8)).flags & kFlagZero) == 0; }

}  // namespace

uint16_t BiosReadKey() { return ReadWith(0x00); }
bool BiosKeyWaiting() { return WaitingWith(0x01); }
uint16_t BiosReadExtendedKey() { return ReadWith(0x10); }
bool BiosExtendedKeyWaiting() { return WaitingWith(0x11); }
bool BiosHasExtendedKeyboard() { return (FarPeekB(bda::kSeg, bda::kKbdStatus3) & bda::kExtendedKeyboard) != 0; }

uint8_t KbdFlags() { return FarPeekB(bda::kSeg, bda::kKbdFlags); }
void SetKbdFlags(uint8_t flags) { FarPokeB(bda::kSeg, bda::kKbdFlags, flags); }

void SetLockKey(uint8_t mask, bool on) {
  uint8_t flags = KbdFlags();
  SetKbdFlags(on ? uint8_t(flags | mask) : uint8_t(flags & ~mask));
}

// Equal pointers mean an empty ring; the stored key words stay untouched.
void EmptyKeyBuffer() { FarPokeW(bda::kSeg, bda::kKbdHead, FarPeekW(bda::kSeg, bda::kKbdTail)); }
