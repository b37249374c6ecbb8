// LPT1 and print screen.
#include "platform/sim/sim_printer.h"

#include "platform/pc.h"

namespace sim {

namespace {
constexpr uint8_t kPrintScreen = 0x05;
constexpr uint16_t kLpt1Base = 0x0378;
}  // namespace

void SimPrinter::PowerOn() { pc_.PokeW(bda::kSeg, bda::kLpt1Port, kLpt1Base); }

void SimPrinter::Interrupt(uint8_t vector, Regs& r) {
  if (vector == kPrintScreen) {
    printScreens.push_back(pc_.NowUs());
    return;
  }
  if (r.ah != 0x02) throw Failure("int 17h function " + std::to_string(r.ah) + " is not modelled");
  // Only LPT1 is there. A printer the data area names no port for: the
  // BIOS returns at once and leaves AH as it was.
  if (r.dx != 0 || pc_.PeekW(bda::kSeg, bda::kLpt1Port) == 0) return;
  r.ah = status;
}

// The table routes LPT1's three ports here; they only record.
void SimPrinter::Out(uint16_t port, uint8_t value) { writes.push_back({pc_.NowUs(), port, value}); }

}  // namespace sim
