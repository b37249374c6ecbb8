#include "toolkit/video.h"

#include "platform/pc.h"
#include "platform/platform.h"

uint16_t VideoSegment;
bool RetraceWait;
bool EgaOrBetter;

bool IsEgaOrBetter() {
  Regs r;
  InitRegs(r);
  r.ax = 0x1C00;  // save/restore video state: size request
  r.cx = 7;
  Interrupt(0x10, r);
  if (r.al == 0x1C) return true;

  InitRegs(r);
  r.ax = 0x1200;
  r.bl = 0x32;  // enable video addressing
  Interrupt(0x10, r);
  if (r.al == 0x12) return true;

  InitRegs(r);
  r.ah = 0x12;
  r.bl = 0x10;  // EGA information: a CGA BIOS leaves CX alone
  r.cx = 0xFFFF;
  Interrupt(0x10, r);
  return r.cx != 0xFFFF;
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
