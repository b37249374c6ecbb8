#include "toolkit/cells.h"

#include "platform/pc.h"
#include "platform/platform.h"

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
