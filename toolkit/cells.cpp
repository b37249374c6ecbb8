/*
 * Moves character cells to and from video memory by one of two paths, chosen by the caller's
 * `retrace`: plain far access, or a wait before each single access. The block calls loop over the
 * single-cell ones when waiting.
 */
#include "toolkit/cells.h"

#include "platform/pc.h"
#include "platform/platform.h"

namespace {

// A CGA shows snow when video memory is touched while the beam draws.
// Wait for the gap: a vertical retrace under way, or the start of the next
// horizontal one.
void WaitForRetrace() {
  uint8_t status;
  // Lets a horizontal retrace already under way run out, since too little of it may be left; the
  // next loop then catches a fresh one at its start.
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
  // An interrupt served between the wait and the store could outlast the short gap.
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

uint16_t LoadCell(uint16_t seg, uint16_t off, bool retrace) {
  if (!retrace) return FarPeekW(seg, off);
  InterruptsOff();
  WaitForRetrace();
  uint16_t cell = FarPeekW(seg, off);
  InterruptsOn();
  return cell;
}

void StoreCells(uint16_t seg, uint16_t off, const uint16_t* cells, uint8_t count, bool retrace) {
  if (!retrace) {
    FarWrite(FarPtr{seg, off}, cells, uint16_t(count * 2));
    return;
  }
  // Each cell waits anew, and interrupts can be served between cells.
  for (uint8_t i = 0; i < count; ++i) StoreCell(seg, uint16_t(off + i * 2), cells[i], true);
}

void LoadCells(uint16_t seg, uint16_t off, uint16_t* cells, uint8_t count, bool retrace) {
  if (!retrace) {
    FarRead(FarPtr{seg, off}, cells, uint16_t(count * 2));
    return;
  }
  for (uint8_t i = 0; i < count; ++i) cells[i] = LoadCell(seg, uint16_t(off + i * 2), true);
}
