#include "toolkit/bios_video.h"

#include "platform/platform.h"

namespace {

Regs Video(uint8_t function) {
  Regs r;
  InitRegs(r);
  r.ah = function;
  return r;
}

Regs ModeAndPage() {
  Regs r = Video(0x0F);
  Interrupt(0x10, r);
  return r;
}

Regs CursorOf(uint8_t page) {
  Regs r = Video(0x03);
  r.bh = page;
  Interrupt(0x10, r);
  return r;
}

}  // namespace

uint8_t BiosVideoMode() { return ModeAndPage().al & 0x7F; }
uint8_t BiosActivePage() { return ModeAndPage().bh; }

void BiosSetVideoMode(uint8_t mode) {
  Regs r = Video(0x00);
  r.al = mode;
  Interrupt(0x10, r);
}

void BiosGetCursor(uint8_t page, uint8_t& column, uint8_t& row) {
  Regs r = CursorOf(page);
  column = r.dl;
  row = r.dh;
}

uint16_t BiosCursorShape(uint8_t page) { return CursorOf(page).cx; }

void BiosPlaceCursor(uint8_t page, uint8_t column, uint8_t row) {
  Regs r = Video(0x02);
  r.bh = page;
  r.dl = column;
  r.dh = row;
  Interrupt(0x10, r);
}

void BiosSetCursorShape(uint8_t top, uint8_t bottom) {
  Regs r = Video(0x01);
  r.ch = top;
  r.cl = bottom;
  Interrupt(0x10, r);
}

void BiosScrollUp(uint8_t lines, uint8_t attr, uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  Regs r = Video(0x06);
  r.al = lines;
  r.bh = attr;
  r.cl = left;
  r.ch = top;
  r.dl = right;
  r.dh = bottom;
  Interrupt(0x10, r);
}

uint8_t BiosAttrUnderCursor() {
  Regs r = Video(0x08);
  r.bh = 0;
  Interrupt(0x10, r);
  return r.ah;
}

void BiosBeep() {
  Regs r = Video(0x0E);
  r.al = 0x07;
  r.bx = 0;
  Interrupt(0x10, r);
}

void BiosLoad8x8Font() {
  Regs r = Video(0x11);
  r.al = 0x12;
  r.bl = 0;
  Interrupt(0x10, r);
}

uint8_t BiosFontLastRow() {
  Regs r = Video(0x11);
  r.al = 0x30;
  r.bh = 0;
  r.dl = 0;
  Interrupt(0x10, r);
  return r.dl;
}

void BiosSelectAltPrintScreen() {
  Regs r = Video(0x12);
  r.bl = 0x20;
  Interrupt(0x10, r);
}
