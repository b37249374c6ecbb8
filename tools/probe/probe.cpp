// A development probe, never part of a normal build: tools/probe/probe.py
// links it into the DOS build of a copy of the tree, with ProbeMark calls
// put in at chosen points. Each mark latches PIT channel 0; the end of the
// run prints every mark's label and the timer counts since the mark before
// it through DOS (int 21h 02h), where a batch file's redirection keeps them.
#include "platform/pc.h"
#include "platform/platform.h"

namespace {

constexpr uint8_t kMarks = 40;

// In .bss: cleared by the start-up before the first mark.
const char* Labels[kMarks];
uint16_t Counts[kMarks];
uint8_t Marks;

void PutChar(char c) {
  Regs r;
  InitRegs(r);
  r.ah = 0x02;
  r.dl = uint8_t(c);
  Interrupt(0x21, r);
}

}  // namespace

extern "C" void ProbeMark(const char* label) {
  if (Marks == kMarks) return;
  PortOut(pit::kCommand, pit::kLatchChannel0);
  uint8_t lo = PortIn(pit::kChannel0);
  uint8_t hi = PortIn(pit::kChannel0);
  Labels[Marks] = label;
  Counts[Marks++] = uint16_t(lo | (hi << 8));
}

// "label counts" for every mark after the first; the counter runs down.
extern "C" void ProbeReport() {
  for (uint8_t i = 1; i < Marks; ++i) {
    for (const char* p = Labels[i]; *p != 0; ++p) PutChar(*p);
    PutChar(' ');
    char digits[6];
    uint8_t n = 0;
    for (uint16_t v = uint16_t(Counts[i - 1] - Counts[i]); n == 0 || v != 0; v = uint16_t(v / 10)) {
      digits[n++] = char('0' + v % 10);
    }
    while (n != 0) PutChar(digits[--n]);
    PutChar(' ');
  }
  PutChar('\r');
  PutChar('\n');
}
