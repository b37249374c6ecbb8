// The simulated PC's table of devices: each device made once, each vector
// and port routed to one of them, and what no row names not modelled.
#include <gtest/gtest.h>

#include <set>
#include <typeindex>

#include "platform/pc.h"
#include "platform/sim/sim_device.h"
#include "platform/sim/sim_pc.h"
#include "platform/sim/sim_timer.h"

namespace {

TEST(DeviceTable, EachDeviceVectorAndPortOnce) {
  sim::SimPc pc;
  std::set<std::type_index> types;
  std::set<uint8_t> vectors;
  std::set<uint16_t> ports;
  for (const sim::DeviceRow& row : sim::DeviceTable()) {
    std::unique_ptr<sim::Device> d = row.make(pc);
    EXPECT_TRUE(types.insert(std::type_index(typeid(*d))).second) << typeid(*d).name();
    for (uint8_t v : row.vectors) EXPECT_TRUE(vectors.insert(v).second) << "vector " << int(v);
    for (const sim::PortRange& p : row.ports) {
      if (p.fromBda) continue;  // wherever the data area says
      for (uint16_t i = 0; i < p.count; ++i) EXPECT_TRUE(ports.insert(uint16_t(p.first + i)).second) << p.first + i;
    }
  }
  EXPECT_EQ(&pc.Get<sim::SimTimer>(), &pc.Timer());
}

TEST(DeviceTable, RoutesToTheDevices) {
  sim::SimPc pc;
  Regs r{};
  EXPECT_THROW(pc.Request(0x1A, r), sim::Failure);  // no row names the BIOS clock
  EXPECT_EQ(pc.PortIn(0x0300), 0xFF);
  pc.PortOut(pit::kSpeakerPort, 0x03);
  EXPECT_EQ(pc.PortIn(pit::kSpeakerPort), 0x03);
  ASSERT_EQ(pc.speaker.size(), 1u);
  // LPT1's ports follow the data area.
  pc.PortOut(0x0278, 0x41);
  pc.PokeW(bda::kSeg, bda::kLpt1Port, 0x0278);
  pc.PortOut(0x027A, 0x42);
  ASSERT_EQ(pc.printerWrites.size(), 1u);
  EXPECT_EQ(pc.printerWrites[0].port, 0x027A);
}

}  // namespace
