#include "toolkit/cells.h"

#include "platform/pc.h"
#include "platform/platform.h"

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

namespace {

// A CGA shows snow when video memory is written while the beam draws.
// Wait for the gap: a vertical retrace under way, or the start of the next
// horizontal one.
void WaitForRetrace() {
  uint8_t status;
  do {
    status = PortIn(video::kCrtStatusPort);
    if (status & video::kVerticalRetrace) return;
  } while (status & video::kHorizontalRetrace);
  do {
    status = PortIn(video::kCrtStatusPort);
  } while (!(status & video::kHorizontalRetrace));
}

}  // namespace

void StoreCell(uint16_t seg, uint16_t off, uint16_t cell, bool retrace) {
  if (!retrace) {
    FarPokeW(seg, off, cell);
    return;
  }
  InterruptsOff();
  WaitForRetrace();
  FarPokeW(seg, off, cell);
  InterruptsOn();
}

void StoreChar(uint16_t seg, uint16_t off, uint8_t ch, bool retrace) {
  if (!retrace) {
    FarPokeB(seg, off, ch);
    return;
  }
  InterruptsOff();
  WaitForRetrace();
  FarPokeB(seg, off, ch);
  InterruptsOn();
}
