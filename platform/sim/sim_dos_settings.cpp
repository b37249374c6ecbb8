// DOS's own switches the shell's commands read and set: VERIFY (int 21h
// 2Eh and 54h) and the global code page (66h). Writes are never verified
// in the model; the flag is kept only to be read back, as DOS keeps it.
#include "platform/pc.h"
#include "platform/sim/sim_dos.h"

namespace sim {

namespace {

// The code page of a DOS without a code-page switcher loaded: the one the
// display's font has, and the only one it accepts.
constexpr uint16_t kCodePage = 437;
constexpr uint16_t kFileNotFound = 0x02;

}  // namespace

void SimDos::SetVerify(Regs& r) { verify_ = r.al != 0; }

void SimDos::GetVerify(Regs& r) { r.al = verify_ ? 1 : 0; }

// 6601h reads the active (BX) and system (DX) code page; 6602h takes BX
// as the new one, which without the switcher is only the one there is.
void SimDos::CodePage(Regs& r) {
  if (r.al == 0x01) {
    r.bx = kCodePage;
    r.dx = kCodePage;
    r.flags = uint16_t(r.flags & ~kFlagCarry);
  } else if (r.al == 0x02 && r.bx == kCodePage) {
    r.flags = uint16_t(r.flags & ~kFlagCarry);
  } else {
    r.ax = kFileNotFound;
    r.flags |= kFlagCarry;
  }
}

}  // namespace sim
