#include "toolkit/mouse.h"

#include "platform/pc.h"
#include "platform/platform.h"

bool MousePresent;
int16_t HorizontalSlack;

namespace {
constexpr uint8_t kCellPixels = 8;
}  // namespace

void MouseStart() {
  MousePresent = false;
  HorizontalSlack = 0;
  if (FarPeekW(ivt::kSeg, ivt::kMouseVectorOffset) == 0) return;
  Regs r;
  InitRegs(r);
  r.ax = 0x0000;
  Interrupt(0x33, r);
  if (r.ax == 0) return;
  MousePresent = true;
  HorizontalSlack = 1;
}

uint8_t ReadMouse(int16_t& column, int16_t& row) {
  Regs r;
  InitRegs(r);
  r.ax = 0x0003;
  Interrupt(0x33, r);
  column = int16_t(r.cx / kCellPixels);
  row = int16_t(r.dx / kCellPixels);
  return uint8_t(r.bx & 3);
}

void PlaceMouse(uint8_t column, uint8_t row) {
  Regs r;
  InitRegs(r);
  r.ax = 0x0004;
  r.cx = uint16_t(column * kCellPixels - 1);
  r.dx = uint16_t(row * kCellPixels - 1);
  Interrupt(0x33, r);
}

bool CountPresses(uint8_t button) {
  Regs r;
  InitRegs(r);
  r.ax = 0x0005;
  r.bx = button;
  Interrupt(0x33, r);
  return r.bx != 0;
}
