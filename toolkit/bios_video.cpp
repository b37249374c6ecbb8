#include "toolkit/bios_video.h"

#include "platform/platform.h"

namespace {

// Every request fills it whole before the call.
Regs VideoRegs;

uint16_t HighLow(uint8_t high, uint8_t low) { return uint16_t((high << 8) | low); }

}  // namespace

// One routine sets up and makes every request: a wrapper passes only the
// registers its function reads, and the rest go in as zero.
__attribute__((noinline)) const Regs& BiosVideoRequest(uint16_t ax, uint16_t bx, uint32_t dxcx) {
  // Every field set here, as InitRegs would leave it but for the four
  // given: the start-up makes several of these requests.
  Regs& r = VideoRegs;
  r.ax = ax;
  r.bx = bx;
  r.cx = uint16_t(dxcx);
  r.dx = uint16_t(dxcx >> 16);
  r.si = r.di = r.bp = 0;
  r.ds = r.es = DataSegment();
  r.flags = kFlagCarry;
  Interrupt(0x10, r);
  return r;
}

uint8_t BiosVideoMode() { return BiosVideoRequest(0x0F00).al & 0x7F; }
uint8_t BiosActivePage() { return BiosVideoRequest(0x0F00).bh; }

void BiosSetVideoMode(uint8_t mode) { BiosVideoRequest(mode); }

void BiosGetCursor(uint8_t page, uint8_t& column, uint8_t& row, uint16_t& shape) {
  const Regs& r = BiosVideoRequest(0x0300, HighLow(page, 0));
  column = r.dl;
  row = r.dh;
  shape = r.cx;
}

void BiosPlaceCursor(uint8_t page, uint8_t column, uint8_t row) {
  BiosVideoRequest(0x0200, HighLow(page, 0), uint32_t(HighLow(row, column)) << 16);
}

void BiosSetCursorShape(uint8_t top, uint8_t bottom) { BiosVideoRequest(0x0100, 0, HighLow(top, bottom)); }

void BiosScrollUp(uint8_t lines, uint8_t attr, uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  BiosVideoRequest(HighLow(0x06, lines), HighLow(attr, 0), HighLow(top, left) | uint32_t(HighLow(bottom, right)) << 16);
}

uint8_t BiosAttrUnderCursor() { return BiosVideoRequest(0x0800).ah; }

void BiosBeep() { BiosVideoRequest(0x0E07); }

void BiosLoad8x8Font() { BiosVideoRequest(0x1112); }

uint8_t BiosFontLastRow() { return BiosVideoRequest(0x1130).dl; }

void BiosSelectAltPrintScreen() { BiosVideoRequest(0x1200, 0x20); }
