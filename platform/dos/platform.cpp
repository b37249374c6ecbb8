// The platform calls on a real PC: segment overrides through FS for far
// memory, in/out for ports, the flag the Ctrl-Break handler raises.
#include "platform/platform.h"

// Set by BreakHandler (handlers.S), the run's int 1Bh.
extern "C" volatile uint8_t BreakFlag;

namespace {
uint8_t Transfer[512];
}  // namespace

// A .COM program has one segment for code, data and stack.
uint16_t DataSegment() {
  uint16_t seg;
  asm volatile("mov %%ds,%0" : "=r"(seg));
  return seg;
}

uint8_t FarPeekB(uint16_t seg, uint16_t off) {
  uint8_t v;
  asm volatile("mov %w1,%%fs\n\tmovb %%fs:(%2),%0" : "=q"(v) : "r"(seg), "r"(uint32_t(off)) : "memory");
  return v;
}

uint16_t FarPeekW(uint16_t seg, uint16_t off) {
  uint16_t v;
  asm volatile("mov %w1,%%fs\n\tmovw %%fs:(%2),%0" : "=r"(v) : "r"(seg), "r"(uint32_t(off)) : "memory");
  return v;
}

void FarPokeB(uint16_t seg, uint16_t off, uint8_t value) {
  asm volatile("mov %w0,%%fs\n\tmovb %2,%%fs:(%1)" : : "r"(seg), "r"(uint32_t(off)), "q"(value) : "memory");
}

void FarPokeW(uint16_t seg, uint16_t off, uint16_t value) {
  asm volatile("mov %w0,%%fs\n\tmovw %2,%%fs:(%1)" : : "r"(seg), "r"(uint32_t(off)), "r"(value) : "memory");
}

// Block copies with one string move each. The 16-bit address size takes SI,
// DI and CX; DS (reads) or ES (writes) points at the far segment meanwhile.
void FarRead(FarPtr from, void* to, uint16_t count) {
  uint32_t src = from.off, dst = uint32_t(reinterpret_cast<uintptr_t>(to)), n = count;
  asm volatile("pushw %%ds\n\tmov %w3,%%ds\n\tcld\n\trep movsb\n\tpopw %%ds"
               : "+S"(src), "+D"(dst), "+c"(n)
               : "r"(from.seg)
               : "memory");
}

void FarWrite(FarPtr to, const void* from, uint16_t count) {
  uint32_t src = uint32_t(reinterpret_cast<uintptr_t>(from)), dst = to.off, n = count;
  asm volatile("pushw %%es\n\tmov %w3,%%es\n\tcld\n\trep movsb\n\tpopw %%es"
               : "+S"(src), "+D"(dst), "+c"(n)
               : "r"(to.seg)
               : "memory");
}

FarPtr TransferArea() { return FarPtr{DataSegment(), uint16_t(reinterpret_cast<uint32_t>(Transfer))}; }

uint8_t PortIn(uint16_t port) {
  uint8_t v;
  asm volatile("inb %1,%0" : "=a"(v) : "Nd"(port));
  return v;
}

void PortOut(uint16_t port, uint8_t value) { asm volatile("outb %0,%1" : : "a"(value), "Nd"(port)); }

void InterruptsOff() { asm volatile("cli" ::: "memory"); }
void InterruptsOn() { asm volatile("sti" ::: "memory"); }

// A .COM program's prefix is its own code segment.
uint16_t OwnPrefixSegment() { return DataSegment(); }

bool TakeBreak() {
  if (BreakFlag == 0) return false;
  BreakFlag = 0;
  return true;
}
