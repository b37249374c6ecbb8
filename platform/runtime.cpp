// The vectors a run takes over and gives back, the same on every build:
// through DOS (int 21h 35h and 25h), so that the model answers exactly the
// requests a real DOS sees.
#include "platform/handlers.h"
#include "platform/pc.h"
#include "platform/platform.h"

namespace {

// The vectors that lead to the handlers of RuntimeHandlers, in its order.
const uint8_t kTaken[kRuntimeHandlers] = {ivt::kCtrlC, ivt::kCriticalError, ivt::kCtrlBreak};

// The Ctrl-Break vector as the run found it: segment in the high half.
uint32_t OldBreak;
bool BreakTaken;

constexpr uint16_t kGetBreak = 0x3500 | ivt::kCtrlBreak;
constexpr uint16_t kSetVector = 0x2500;
constexpr uint16_t kEnd = 0x4C00;

}  // namespace

void RuntimeStart() {
  uint16_t seg = DataSegment();
  // 35h gives the vector back in ES:BX; 25h points it at DS:DX.
  DosRequest(kGetBreak, 0, FarPtr{seg, 0});
  OldBreak = uint32_t(RequestRegs().es) << 16 | RequestRegs().bx;
  for (uint8_t i = 0; i < kRuntimeHandlers; ++i) DosRequest(kSetVector | kTaken[i], 0, FarPtr{seg, RuntimeHandlers[i]});
  BreakTaken = true;
}

void ForgetRuntime() { BreakTaken = false; }

// DOS puts 22h, 23h and 24h back from the prefix itself; 1Bh belongs to the
// BIOS, and is ours to return; a run that ends before its start-up took it
// (or a helper that never takes it) leaves it alone.
extern "C" void EndProgram(uint8_t code) {
  if (BreakTaken) {
    BreakTaken = false;
    DosRequest(kSetVector | ivt::kCtrlBreak, 0, FarPtr{uint16_t(OldBreak >> 16), uint16_t(OldBreak)});
  }
  DosRequest(uint16_t(kEnd | code), 0, FarPtr{0, 0});
  for (;;) {
  }
}
