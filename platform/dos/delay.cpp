// The millisecond wait: a busy loop whose speed is measured at start-up.
//
// Each pass counts a few empty steps and compares one byte of the BIOS data
// area with a saved value, so a pass costs the same whether it waits or
// measures. The measurement reads the timer chip (PIT channel 0) instead of
// waiting for BIOS ticks: a few milliseconds instead of a third of a second.
#include "platform/pc.h"
#include "platform/platform.h"

namespace {

uint16_t LoopsPerMs;
uint16_t InnerSteps;

// Runs passes until the byte at 0040:offset differs from `saved` or `passes`
// have been made; returns the passes left.
uint16_t RunPasses(uint16_t offset, uint8_t saved, uint16_t passes) {
  while (passes != 0) {
    for (uint16_t i = InnerSteps; i != 0; --i) asm volatile("");
    if (FarPeekB(bda::kSeg, offset) != saved) break;
    --passes;
  }
  return passes;
}

uint16_t ReadPit() {
  PortOut(pit::kCommand, pit::kLatchChannel0);
  uint8_t lo = PortIn(pit::kChannel0);
  uint8_t hi = PortIn(pit::kChannel0);
  return uint16_t(lo | (hi << 8));
}

// In mode 3 (square wave, what the BIOS sets) the counter steps by two.
uint8_t PitStep() {
  PortOut(pit::kCommand, pit::kReadBackStatus0);
  uint8_t mode = (PortIn(pit::kChannel0) >> 1) & 7;
  return (mode == 3 || mode == 7) ? 2 : 1;
}

}  // namespace

void CalibrateDelay() {
  InnerSteps = 1;
  uint8_t step = PitStep();
  uint8_t saved = FarPeekB(bda::kSeg, bda::kCom1Port);
  // What a measurement costs with no pass at all (the port reads, the
  // call): taken off every reading, or a short measurement would make the
  // loop look slower than it is and every wait come out short.
  uint16_t before = ReadPit();
  RunPasses(bda::kCom1Port, saved, 0);
  uint16_t overhead = uint16_t(before - ReadPit());
  uint16_t passes = 128;
  for (;;) {
    before = ReadPit();
    RunPasses(bda::kCom1Port, saved, passes);
    uint16_t elapsed = uint16_t(before - ReadPit());
    elapsed = elapsed > overhead ? uint16_t(elapsed - overhead) : 1;
    uint32_t perMs = (uint32_t(passes) * (pit::kHz / 1000) * step) / elapsed;
    // A quarter of a millisecond is about 300 counts: the loop's rate to
    // about half a per cent, well inside one turn of the counter, and
    // cheap enough to pay at every start.
    if (elapsed >= (pit::kHz / 4000) * step || passes >= 0x4000) {
      LoopsPerMs = perMs > 0xFFFF ? 0xFFFF : (perMs == 0 ? 1 : uint16_t(perMs));
      return;
    }
    passes = uint16_t(passes * 2);
  }
}

void WaitMs(uint16_t ms) {
  uint8_t saved = FarPeekB(bda::kSeg, bda::kCom1Port);
  while (ms-- != 0) RunPasses(bda::kCom1Port, saved, LoopsPerMs);
}
