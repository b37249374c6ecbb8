// A device of the simulated PC: the part of the model that answers some
// interrupt vectors and some ports. The table in sim_devices.cpp makes every
// device and routes its vectors and ports to it; a device reaches memory,
// the clock and the run through the SimPc it sits in, and never another
// device's file.
#pragma once

#include <stdint.h>

#include <memory>
#include <vector>

#include "platform/platform.h"

namespace sim {

class SimPc;

class Device {
 public:
  explicit Device(SimPc& pc) : pc_(pc) {}
  virtual ~Device() = default;
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  // The machine is switched on: the device leaves its part of the BIOS data
  // area and the vectors as a DOS boot leaves them.
  virtual void PowerOn() {}
  // A program is about to be run.
  virtual void StartRun() {}
  // The program has ended, however it ended.
  virtual void EndRun() {}
  // Scripted events whose time has come happen, before the program's next
  // request is answered.
  virtual void Deliver() {}
  // True while the device's script holds input still to come.
  virtual bool InputToCome() const { return false; }

  // A request through one of the vectors the table gives the device.
  virtual void Interrupt(uint8_t vector, Regs& r);
  // The ports the table gives it; a port it leaves alone reads FFh.
  virtual uint8_t In(uint16_t port);
  virtual void Out(uint16_t port, uint8_t value);

 protected:
  SimPc& pc_;
};

// `count` ports from `first`; with `bdaBase` set, `first` counts from the
// port the BIOS data area names at that offset (an adapter the BIOS found
// at boot, wherever it was).
struct PortRange {
  uint16_t first;
  uint16_t count;
  uint16_t bdaBase = 0;
  bool fromBda = false;
};

// One row of the table: how to make the device, and what reaches it.
struct DeviceRow {
  std::unique_ptr<Device> (*make)(SimPc&);
  std::vector<uint8_t> vectors;
  std::vector<PortRange> ports;
};

// The table, in the order the devices are made and asked for a port.
const std::vector<DeviceRow>& DeviceTable();

}  // namespace sim
