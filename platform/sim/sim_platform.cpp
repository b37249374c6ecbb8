// The platform calls of the host build, landed on the simulated PC.
#include "platform/platform.h"
#include "platform/sim/sim_pc.h"

void InitRegs(Regs& r) {
  r = Regs{};
  r.ds = r.es = sim::Current().ProgramPsp();
  r.flags = kFlagCarry;
}

extern "C" void Interrupt(uint8_t vector, Regs* r) { sim::Current().Interrupt(vector, *r); }

uint8_t FarPeekB(uint16_t seg, uint16_t off) { return sim::Current().Peek(seg, off); }
uint16_t FarPeekW(uint16_t seg, uint16_t off) { return sim::Current().PeekW(seg, off); }
void FarPokeB(uint16_t seg, uint16_t off, uint8_t value) { sim::Current().Poke(seg, off, value); }
void FarPokeW(uint16_t seg, uint16_t off, uint16_t value) { sim::Current().PokeW(seg, off, value); }

void FarRead(FarPtr from, void* to, uint16_t count) {
  uint8_t* p = static_cast<uint8_t*>(to);
  for (uint16_t i = 0; i < count; ++i) p[i] = sim::Current().Peek(from.seg, uint16_t(from.off + i));
}

void FarWrite(FarPtr to, const void* from, uint16_t count) {
  const uint8_t* p = static_cast<const uint8_t*>(from);
  for (uint16_t i = 0; i < count; ++i) sim::Current().Poke(to.seg, uint16_t(to.off + i), p[i]);
}

void FarFill(FarPtr to, uint16_t word, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) sim::Current().PokeW(to.seg, uint16_t(to.off + i * 2), word);
}

FarPtr TransferArea() { return sim::Current().TransferArea(); }

uint8_t PortIn(uint16_t port) { return sim::Current().PortIn(port); }
void PortOut(uint16_t port, uint8_t value) { sim::Current().PortOut(port, value); }
void InterruptsOff() { ++sim::Current().interruptsMasked; }
void InterruptsOn() {}

uint16_t OwnPrefixSegment() { return sim::Current().ProgramPsp(); }
void RuntimeStart() { sim::Current().InstallRuntime(); }
bool TakeBreak() { return sim::Current().TakeBreak(); }
extern "C" void EndProgram(uint8_t code) { sim::Current().EndProgram(code); }

// The model's clock is virtual: nothing to measure, and a wait moves it on.
void CalibrateDelay() {}
void WaitMs(uint16_t ms) { sim::Current().WaitMs(ms); }
