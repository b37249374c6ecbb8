// The timer chip's channel 2 and the speaker gate. Channel 0 (the tick)
// is the model's virtual clock, and its port reads FFh.
#include "platform/sim/sim_timer.h"

#include "platform/pc.h"

namespace sim {

uint8_t SimTimer::In(uint16_t port) { return port == pit::kSpeakerPort ? port61_ : 0xFF; }

void SimTimer::Out(uint16_t port, uint8_t value) {
  switch (port) {
    case pit::kCommand:
      // Channel 2 programmed anew: its divisor follows, low byte first.
      if (value == pit::kChannel2SquareWave) {
        pitDivisor_ = 0;
        pitWrites_ = 0;
      }
      break;
    case pit::kChannel2: {
      bool whole = (pitWrites_++ & 1) != 0;
      pitDivisor_ = uint16_t(whole ? (pitDivisor_ | (value << 8)) : value);
      // A new divisor while the speaker sounds changes the tone at once.
      if (whole && Sounding() && pitDivisor_ != 0) speaker.push_back({pc_.NowUs(), true, Hz()});
      break;
    }
    case pit::kSpeakerPort: {
      bool wasOn = Sounding();
      port61_ = value;
      if (Sounding() != wasOn) speaker.push_back({pc_.NowUs(), Sounding(), Hz()});
      break;
    }
    default:
      break;
  }
}

}  // namespace sim
