// The platform calls of the host build, landed on the simulated PC.
#include "platform/handlers.h"
#include "platform/platform.h"
#include "platform/sim/sim_pc.h"

// The model has no handler code: it recognises these addresses in the
// vectors and acts as the DOS build's handlers do.
extern "C" const uint16_t RuntimeHandlers[kRuntimeHandlers] = {sim::kCtrlCHandlerOffset, sim::kCriticalHandlerOffset,
                                                               sim::kBreakHandlerOffset};

// The model's program runs in the segment of its prefix, as a .COM does.
uint16_t DataSegment() { return sim::Current().ProgramPsp(); }

extern "C" void Interrupt(uint8_t vector, Regs* r) { sim::Current().Interrupt(vector, *r); }

// Offsets wrap at 64 KiB within the segment, as the CPU's do.
uint8_t FarPeekB(uint16_t seg, uint16_t off) { return sim::Current().ProgramPeek(seg, off); }
uint16_t FarPeekW(uint16_t seg, uint16_t off) {
  sim::SimPc& pc = sim::Current();
  return uint16_t(pc.ProgramPeek(seg, off) | pc.ProgramPeek(seg, uint16_t(off + 1)) << 8);
}
void FarPokeB(uint16_t seg, uint16_t off, uint8_t value) { sim::Current().ProgramPoke(seg, off, value); }
void FarPokeW(uint16_t seg, uint16_t off, uint16_t value) {
  sim::SimPc& pc = sim::Current();
  pc.ProgramPoke(seg, off, uint8_t(value));
  pc.ProgramPoke(seg, uint16_t(off + 1), uint8_t(value >> 8));
}

void FarRead(FarPtr from, void* to, uint16_t count) {
  sim::SimPc& pc = sim::Current();
  uint8_t* p = static_cast<uint8_t*>(to);
  for (uint16_t i = 0; i < count; ++i) p[i] = pc.ProgramPeek(from.seg, uint16_t(from.off + i));
}

void FarWrite(FarPtr to, const void* from, uint16_t count) {
  sim::SimPc& pc = sim::Current();
  const uint8_t* p = static_cast<const uint8_t*>(from);
  for (uint16_t i = 0; i < count; ++i) pc.ProgramPoke(to.seg, uint16_t(to.off + i), p[i]);
}

void FarCopy(FarPtr to, FarPtr from, uint16_t count) {
  sim::SimPc& pc = sim::Current();
  for (uint16_t i = 0; i < count; ++i) {
    pc.ProgramPoke(to.seg, uint16_t(to.off + i), pc.ProgramPeek(from.seg, uint16_t(from.off + i)));
  }
}

// A scan reads the items it compares, and no further.
extern "C" uint16_t FarFind(FarPtr from, uint16_t count, uint8_t value) {
  uint16_t i = 0;
  while (i < count && FarPeekB(from.seg, uint16_t(from.off + i)) != value) ++i;
  return i;
}

extern "C" uint16_t FarFindWord(FarPtr from, uint16_t count, uint16_t value) {
  uint16_t i = 0;
  while (i < count && FarPeekW(from.seg, uint16_t(from.off + 2 * i)) != value) ++i;
  return i;
}

extern "C" uint16_t FarSkipStrings(FarPtr from, uint16_t count, uint16_t first, uint16_t other) {
  uint16_t start = 0;
  while (count - start >= 2) {
    uint16_t word = FarPeekW(from.seg, uint16_t(from.off + start));
    if (word == first || word == other || (word & 0xFF) == 0) return start;
    uint16_t length = FarFind(FarPtr{from.seg, uint16_t(from.off + start)}, uint16_t(count - start), 0);
    if (start + length == count) return start;
    start = uint16_t(start + length + 1);
  }
  return start;
}

extern "C" uint16_t FarPlainStrings(FarPtr from, uint16_t count, uint16_t stopAt, uint16_t longest) {
  auto byteAt = [&](uint16_t i) { return FarPeekB(from.seg, uint16_t(from.off + i)); };
  for (uint16_t start = 0;;) {
    uint16_t i = start;
    uint8_t c;
    // The name, to the first byte that ends it or needs a closer look.
    do {
      if (i == count) return start;
      c = byteAt(i++);
    } while (c != 0 && c != '=' && !(c >= 'a' && c <= 'z'));
    if (c == '=') {
      if (i - 1 - start == (stopAt & 0xFF) && byteAt(start) == stopAt >> 8) return start;
      do {
        if (i == count) return start;
        c = byteAt(i++);
      } while (c != 0);
      if (byteAt(uint16_t(i - 2)) == '=') return start;
    } else if (c != 0) {
      return start;
    }
    uint16_t length = uint16_t(i - 1 - start);
    if (length == 0 || length > longest) return start;
    start = i;
  }
}

void FarFillRows(FarPtr to, uint16_t word, uint16_t count, uint8_t rows, uint16_t stride) {
  sim::SimPc& pc = sim::Current();
  for (uint8_t r = 0; r < rows; ++r) {
    uint16_t at = uint16_t(to.off + r * stride);
    for (uint16_t i = 0; i < count; ++i) {
      pc.ProgramPoke(to.seg, uint16_t(at + i * 2), uint8_t(word));
      pc.ProgramPoke(to.seg, uint16_t(at + i * 2 + 1), uint8_t(word >> 8));
    }
  }
}

FarPtr TransferArea() { return sim::Current().TransferArea(); }
// The area lies at a paragraph of the modelled memory, which the vector
// holds at the host's own alignment.
uint8_t* TransferBytes() {
  sim::SimPc& pc = sim::Current();
  return pc.Memory().data() + uint32_t(pc.TransferArea().seg) * 16;
}

// About what a .COM of some 15 KB finds free in its segment under DOS.
uint8_t* HeapMemory(uint16_t& bytes) {
  alignas(16) static uint8_t arena[40 * 1024];
  bytes = sizeof arena;
  return arena;
}

uint8_t PortIn(uint16_t port) { return sim::Current().PortIn(port); }
void PortOut(uint16_t port, uint8_t value) { sim::Current().PortOut(port, value); }
void InterruptsOff() { ++sim::Current().interruptsMasked; }
void InterruptsOn() {}

uint16_t OwnPrefixSegment() { return sim::Current().ProgramPsp(); }
bool TakeBreak() { return sim::Current().TakeBreak(); }

// The model's clock is virtual: nothing to measure, and a wait moves it on.
void CalibrateDelay() {}
void WaitMs(uint16_t ms) { sim::Current().WaitMs(ms); }
