// The millisecond wait: a busy loop whose speed is measured at start-up.
//
// Each pass counts a few empty steps and compares one byte of the BIOS data
// area with a saved value, so a pass costs the same whether it waits or
// measures. The measurement reads the timer chip (PIT channel 0) instead of
// waiting for BIOS ticks: well under a millisecond instead of a third of a
// second.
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

// Timer counts that `passes` take, the reading of the timer included.
uint16_t TimePasses(uint8_t saved, uint16_t passes) {
  uint16_t before = ReadPit();
  RunPasses(bda::kCom1Port, saved, passes);
  return uint16_t(before - ReadPit());
}

}  // namespace

// Interrupts are masked while the passes are timed, so that no tick of
// the BIOS clock lands inside a reading (its time is not the loop's) and
// none need be made again; the tick waits the few tenths of a millisecond
// the readings take, not lost.
void CalibrateDelay() {
  uint8_t step = PitStep();
  // A tenth of a millisecond is about 120 timer clocks: the rate to about
  // one per cent, well inside what a wait may miss by, for a tenth of a
  // millisecond of every run's start-up.
  uint16_t enough = uint16_t(pit::kHz / 10000 * step);
  uint8_t saved = FarPeekB(bda::kSeg, bda::kCom1Port);
  InnerSteps = 1;
  InterruptsOff();
  // Reading the timer takes time too; on a slow machine it is a few per
  // cent of the window, and counted as the loop's it would shorten waits.
  // The first reading, of no passes at all, is that cost alone.
  uint32_t passes = 0;
  uint16_t overhead = 0;
  for (;;) {
    uint16_t elapsed = TimePasses(saved, uint16_t(passes));
    if (passes == 0) {
      overhead = elapsed;
      passes = 4;
      continue;
    }
    elapsed = elapsed > overhead ? uint16_t(elapsed - overhead) : 0;
    if (elapsed < enough && passes < 0x8000) {
      // A short first reading tells how many passes reach the window in
      // one more measurement, instead of doubling towards it.
      passes = elapsed ? passes * (enough + enough / 8) / elapsed + 1 : passes * 16;
      if (passes > 0x8000) passes = 0x8000;
      continue;
    }
    // To the nearest pass: at a few hundred passes a millisecond, cutting
    // the fraction off would shorten every wait by up to half a per cent.
    uint32_t perMs = elapsed ? (passes * (pit::kHz / 1000) * step + elapsed / 2) / elapsed : 0xFFFFFFFFu;
    // A machine too fast for a 16-bit count of passes a millisecond gets
    // longer passes, not shorter waits.
    if (perMs > 0xFFFF && InnerSteps < 0x8000) {
      InnerSteps = uint16_t(InnerSteps * 2);
      continue;
    }
    InterruptsOn();
    LoopsPerMs = perMs > 0xFFFF ? 0xFFFF : (perMs == 0 ? 1 : uint16_t(perMs));
    return;
  }
}

// The wait's passes run back to back, not a millisecond's worth at a time:
// each start of a run of passes costs a few instructions of its own, on a
// slow machine more than half a per cent of a millisecond.
void WaitMs(uint16_t ms) {
  uint8_t saved = FarPeekB(bda::kSeg, bda::kCom1Port);
  for (uint32_t left = uint32_t(ms) * LoopsPerMs; left != 0;) {
    uint16_t passes = left > 0xFFFF ? 0xFFFF : uint16_t(left);
    RunPasses(bda::kCom1Port, saved, passes);
    left -= passes;
  }
}
