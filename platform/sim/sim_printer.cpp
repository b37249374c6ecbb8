// The simulated PC's first parallel printer: the BIOS printer service
// (int 17h) with a status a test sets, print-screen calls (int 05h), and
// writes to LPT1's ports as the data area names them.
#include "platform/pc.h"
#include "platform/sim/sim_pc.h"

namespace sim {

void SimPc::Int17(Regs& r) {
  if (r.ah != 0x02) throw Failure("int 17h function " + std::to_string(r.ah) + " is not modelled");
  // Only LPT1 is there. A printer the data area names no port for: the
  // BIOS returns at once and leaves AH as it was.
  if (r.dx != 0 || PeekW(bda::kSeg, bda::kLpt1Port) == 0) return;
  r.ah = printerStatus;
}

void SimPc::Int05() { printScreens.push_back(NowUs()); }

void SimPc::PrinterPortOut(uint16_t port, uint8_t value) {
  uint16_t base = PeekW(bda::kSeg, bda::kLpt1Port);
  if (base != 0 && port >= base && port <= base + lpt::kControlOffset) printerWrites.push_back({NowUs(), port, value});
}

}  // namespace sim
