// The vectors a run takes over and gives back, the same on every build,
// written into the vector table as DOS's own 25h does, with interrupts off
// while a vector is half written: four requests through DOS cost every
// run a tenth of a millisecond.
#include "platform/handlers.h"
#include "platform/pc.h"
#include "platform/platform.h"

namespace {

// The vectors that lead to the handlers of RuntimeHandlers, in its order.
const uint8_t kTaken[kRuntimeHandlers] = {ivt::kCtrlC, ivt::kCriticalError, ivt::kCtrlBreak};

// The Ctrl-Break vector as the run found it, as the vector table holds it:
// segment in the high half.
uint32_t OldBreak;
bool BreakTaken;

constexpr uint16_t kEnd = 0x4C00;
constexpr FarPtr kBreakVector{ivt::kSeg, ivt::kCtrlBreakVector};

}  // namespace

// The three vectors are written under one masking of interrupts: none of
// them is called by anything that can run in between.
void RuntimeStart() {
  FarRead(kBreakVector, &OldBreak, sizeof OldBreak);
  uint16_t seg = DataSegment();
  InterruptsOff();
  for (uint8_t i = 0; i < kRuntimeHandlers; ++i) {
    uint16_t at = uint16_t(kTaken[i] * 4);
    FarPokeW(ivt::kSeg, at, RuntimeHandlers[i]);
    FarPokeW(ivt::kSeg, uint16_t(at + 2), seg);
  }
  InterruptsOn();
  BreakTaken = true;
}

void ForgetRuntime() { BreakTaken = false; }

// DOS puts 22h, 23h and 24h back from the prefix itself; 1Bh belongs to the
// BIOS, and is ours to return; a run that ends before its start-up took it
// (or a helper that never takes it) leaves it alone.
extern "C" void EndProgram(uint8_t code) {
  if (BreakTaken) {
    BreakTaken = false;
    InterruptsOff();
    FarWrite(kBreakVector, &OldBreak, sizeof OldBreak);
    InterruptsOn();
  }
  DosRequest(uint16_t(kEnd | code), 0, FarPtr{0, 0});
  for (;;) {
  }
}
