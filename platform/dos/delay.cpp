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

constexpr uint32_t kMaxPasses = 0x4000;

// Counter steps taken by `passes` passes, the measurement's own cost included.
uint16_t Measure(uint8_t saved, uint16_t passes) {
  uint16_t before = ReadPit();
  RunPasses(bda::kCom1Port, saved, passes);
  return uint16_t(before - ReadPit());
}

}  // namespace

void CalibrateDelay() {
  InnerSteps = 1;
  uint8_t step = PitStep();
  uint8_t saved = FarPeekB(bda::kSeg, bda::kCom1Port);
  // What a measurement costs with no pass at all (the port reads, the
  // call): taken off every reading, or a short measurement would make the
  // loop look slower than it is and every wait come out short.
  uint16_t overhead = Measure(saved, 0);
  // About 0.22 ms of the counter: the loop's rate to within one per cent
  // (the counter steps by two in mode 3), cheap enough for every start. A
  // short first reading tells how many passes reach it in one more.
  const uint32_t target = (pit::kHz / 4500) * step;
  uint32_t passes = 16;
  for (;;) {
    uint16_t elapsed = Measure(saved, uint16_t(passes));
    elapsed = elapsed > overhead ? uint16_t(elapsed - overhead) : 1;
    if (elapsed >= target || passes >= kMaxPasses) {
      uint32_t perMs = (passes * (pit::kHz / 1000) * step) / elapsed;
      LoopsPerMs = perMs > 0xFFFF ? 0xFFFF : (perMs == 0 ? 1 : uint16_t(perMs));
      return;
    }
    passes = passes * (target + target / 8) / elapsed + 1;
    if (passes > kMaxPasses) passes = kMaxPasses;
  }
}

void WaitMs(uint16_t ms) {
  uint8_t saved = FarPeekB(bda::kSeg, bda::kCom1Port);
  while (ms-- != 0) RunPasses(bda::kCom1Port, saved, LoopsPerMs);
}
