// The simulated PC's first parallel printer: the BIOS printer service
// (int 17h) with a status a test sets, print-screen calls (int 05h), and
// writes to LPT1's ports wherever the data area says they are.
#pragma once

#include <stdint.h>

#include <vector>

#include "platform/sim/sim_device.h"
#include "platform/sim/sim_pc.h"

namespace sim {

class SimPrinter : public Device {
 public:
  explicit SimPrinter(SimPc& pc) : Device(pc) {}

  void PowerOn() override;
  void Interrupt(uint8_t vector, Regs& r) override;
  void Out(uint16_t port, uint8_t value) override;

  // See SimPc's printerStatus, printerWrites and printScreens.
  uint8_t status = 0x90;
  std::vector<PortWrite> writes;
  std::vector<uint64_t> printScreens;
};

}  // namespace sim
