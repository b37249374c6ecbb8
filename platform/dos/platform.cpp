// The platform calls on a real PC: segment overrides through FS for far
// memory, in/out for ports, the flag the Ctrl-Break handler raises.
#include "platform/platform.h"

extern "C" {
extern uint8_t __noinit_end[];   // linker script: the end of the data the program keeps
extern uint8_t __stack_floor[];  // linker script: the stack's reserve starts here
// Set by BreakHandler (handlers.S), the run's int 1Bh.
extern volatile uint8_t BreakFlag;
}

namespace {
alignas(4) uint8_t Transfer[kTransferBytes] NOT_CLEARED_AT_START;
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

// Block copies move double words and then the odd bytes: a string move
// costs the same for every step, whatever it moves. The far side of a read
// is reached through FS; a write needs ES, which the compiler takes to
// equal DS everywhere else, so it is put back at once. Offsets are 16 bits:
// no block may run past the end of its segment (a double word across it
// faults on a 386), and none does, being screen rows and the program's own
// buffers.
void FarRead(FarPtr from, void* to, uint16_t count) {
  uint32_t si = from.off, di = reinterpret_cast<uint32_t>(to), cx = count;
  uint16_t odd;
  asm volatile(
      "mov %w4,%%fs\n\t"
      "mov %%cx,%w3\n\t"
      "shr $2,%%cx\n\t"
      "rep movsl %%fs:(%%si),%%es:(%%di)\n\t"
      "mov %w3,%%cx\n\t"
      "and $3,%%cx\n\t"
      "rep movsb %%fs:(%%si),%%es:(%%di)"
      : "+S"(si), "+D"(di), "+c"(cx), "=&r"(odd)
      : "r"(from.seg)
      : "memory", "cc");
}

void FarWrite(FarPtr to, const void* from, uint16_t count) {
  uint32_t si = reinterpret_cast<uint32_t>(from), di = to.off, cx = count;
  uint16_t savedEs, odd;
  asm volatile(
      "mov %%es,%w0\n\t"
      "mov %w5,%%es\n\t"
      "mov %%cx,%w4\n\t"
      "shr $2,%%cx\n\t"
      "rep movsl\n\t"
      "mov %w4,%%cx\n\t"
      "and $3,%%cx\n\t"
      "rep movsb\n\t"
      "mov %w0,%%es"
      : "=&r"(savedEs), "+S"(si), "+D"(di), "+c"(cx), "=&r"(odd)
      : "r"(to.seg)
      : "memory", "cc");
}

// Within one segment, downwards and short of its end, four bytes at a time
// give what one byte at a time would: each is read before any store can
// reach it, and no access crosses the end of the segment.
void FarCopy(FarPtr to, FarPtr from, uint16_t count) {
  uint32_t src = from.off, dst = to.off, n = count;
  if (to.seg == from.seg && dst <= src && src + n <= 0x10000) {
    uint16_t odd;
    asm volatile(
        "pushw %%ds\n\tpushw %%es\n\tmov %w4,%%es\n\tmov %w4,%%ds\n\tcld\n\t"
        "mov %%cx,%w3\n\tshr $2,%%cx\n\trep movsl\n\tmov %w3,%%cx\n\tand $3,%%cx\n\trep movsb\n\t"
        "popw %%es\n\tpopw %%ds"
        : "+S"(src), "+D"(dst), "+c"(n), "=&r"(odd)
        : "r"(to.seg)
        : "memory", "cc");
    return;
  }
  asm volatile("pushw %%ds\n\tpushw %%es\n\tmov %w3,%%es\n\tmov %w4,%%ds\n\tcld\n\trep movsb\n\tpopw %%es\n\tpopw %%ds"
               : "+S"(src), "+D"(dst), "+c"(n)
               : "r"(to.seg), "r"(from.seg)
               : "memory");
}

// Two cells a step: a double-word store costs what a word store does.
void FarFillRows(FarPtr to, uint16_t word, uint16_t count, uint8_t rows, uint16_t stride) {
  if (rows == 0) return;
  uint32_t di = to.off, cx;
  uint16_t skip = uint16_t(stride - count * 2);
  asm volatile(
      "pushw %%es\n\t"
      "mov %w4,%%es\n"
      "1:\n\t"
      "mov %w5,%%cx\n\t"
      "shr $1,%%cx\n\t"
      "rep stosl\n\t"
      "jnc 2f\n\t"
      "stosw\n"
      "2:\n\t"
      "add %w6,%%di\n\t"
      "decb %b2\n\t"
      "jnz 1b\n\t"
      "popw %%es"
      : "+D"(di), "=&c"(cx), "+q"(rows)
      : "a"(uint32_t(word) << 16 | word), "r"(to.seg), "r"(count), "r"(skip)
      : "memory", "cc");
}

FarPtr TransferArea() { return FarPtr{DataSegment(), uint16_t(reinterpret_cast<uint32_t>(Transfer))}; }
uint8_t* TransferBytes() { return Transfer; }

// The free memory of the segment from the end of the program's data up to
// the stack's reserve below the top. When DOS had less than 64 KiB to give, it started
// the stack lower, and the reserve moves down with it.
uint8_t* HeapMemory(uint16_t& bytes) {
  uint16_t start = uint16_t((reinterpret_cast<uint32_t>(__noinit_end) + 3) & ~3u);
  uint16_t reserve = uint16_t(0xFFFE - reinterpret_cast<uint32_t>(__stack_floor));
  uint16_t sp;
  asm volatile("mov %%sp,%0" : "=r"(sp));
  uint16_t top = sp > reserve ? uint16_t(sp - reserve) : 0;
  bytes = top > start ? uint16_t((top - start) & ~3u) : 0;
  return reinterpret_cast<uint8_t*>(uint32_t(start));
}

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
