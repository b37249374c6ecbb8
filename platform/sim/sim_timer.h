// The simulated PC's timer chip and the speaker on its channel 2: the
// chip's ports (40h to 43h) and the speaker's gate (port 61h), with a
// record of the speaker starting, changing its tone and stopping.
#pragma once

#include <stdint.h>

#include <vector>

#include "platform/pc.h"
#include "platform/sim/sim_device.h"
#include "platform/sim/sim_pc.h"

namespace sim {

class SimTimer : public Device {
 public:
  explicit SimTimer(SimPc& pc) : Device(pc) {}

  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

  std::vector<SpeakerEvent> speaker;

 private:
  bool Sounding() const { return (port61_ & pit::kSpeakerBits) == pit::kSpeakerBits; }
  uint32_t Hz() const { return pitDivisor_ ? uint32_t(pit::kHz / pitDivisor_) : 0; }

  uint8_t port61_ = 0;
  int pitWrites_ = 0;
  uint16_t pitDivisor_ = 0;
};

}  // namespace sim
