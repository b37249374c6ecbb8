// The PC speaker: timer channel 2 gated through port 61h.
#pragma once

#include <stdint.h>

// Frequencies up to 18 Hz cannot be programmed and leave the speaker as it is.
void SpeakerOn(uint16_t hz);
void SpeakerOff();
