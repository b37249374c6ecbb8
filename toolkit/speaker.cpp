#include "toolkit/speaker.h"

#include "platform/platform.h"

namespace {
constexpr uint16_t kPitChannel2 = 0x42;
constexpr uint16_t kPitCommand = 0x43;
constexpr uint16_t kSpeakerPort = 0x61;
constexpr uint32_t kPitHz = 1193181;
}  // namespace

void SpeakerOn(uint16_t hz) {
  if (hz <= 18) return;
  uint16_t divisor = uint16_t(kPitHz / hz);
  PortOut(kPitCommand, 0xB6);  // channel 2, both bytes, square wave
  PortOut(kPitChannel2, uint8_t(divisor));
  PortOut(kPitChannel2, uint8_t(divisor >> 8));
  PortOut(kSpeakerPort, uint8_t(PortIn(kSpeakerPort) | 0x03));
}

void SpeakerOff() { PortOut(kSpeakerPort, uint8_t(PortIn(kSpeakerPort) & ~0x03)); }
