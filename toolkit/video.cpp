#include "toolkit/video.h"

#include "platform/pc.h"
#include "platform/platform.h"
#include "toolkit/bios_video.h"

uint16_t VideoSegment;
bool RetraceWait;
bool EgaOrBetter;

bool IsEgaOrBetter() {
  // Save/restore video state: size request.
  if (BiosVideoRequest(0x1C00, 0, 7).al == 0x1C) return true;
  // Enable video addressing.
  if (BiosVideoRequest(0x1200, 0x32).al == 0x12) return true;
  // EGA information: a CGA BIOS leaves CX alone.
  return BiosVideoRequest(0x1200, 0x10, 0xFFFF).cx != 0xFFFF;
}

void VideoStart(uint8_t mode) {
  EgaOrBetter = IsEgaOrBetter();
  if (mode == 7) {
    VideoSegment = video::kMonoSeg;
    RetraceWait = false;
  } else {
    VideoSegment = video::kColorSeg;
    RetraceWait = !EgaOrBetter;
  }
}
