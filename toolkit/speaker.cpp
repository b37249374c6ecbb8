/*
 * Programs timer channel 2 and switches the speaker gate on and off.
 */
#include "toolkit/speaker.h"

#include "platform/pc.h"
#include "platform/platform.h"

void SpeakerOn(uint16_t hz) {
  if (hz <= 18) return;
  // The divisor must fit 16 bits; it goes out low byte first.
  uint16_t divisor = uint16_t(pit::kHz / hz);
  PortOut(pit::kCommand, pit::kChannel2SquareWave);
  PortOut(pit::kChannel2, uint8_t(divisor));
  PortOut(pit::kChannel2, uint8_t(divisor >> 8));
  PortOut(pit::kSpeakerPort, uint8_t(PortIn(pit::kSpeakerPort) | pit::kSpeakerBits));
}

void SpeakerOff() { PortOut(pit::kSpeakerPort, uint8_t(PortIn(pit::kSpeakerPort) & ~pit::kSpeakerBits)); }
