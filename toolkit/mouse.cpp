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
  if (Request(0x33, 0x0000).ax == 0) return;
  MousePresent = true;
  HorizontalSlack = 1;
}

namespace {

// The requests that take more than AX (the reset and the reading go
// through Request): the function with BX, CX and DX, the rest as InitRegs
// leaves them.
const Regs& MouseRequest(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx) {
  static Regs r NOT_CLEARED_AT_START;
  InitRegs(r);
  r.ax = ax;
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  Interrupt(0x33, r);
  return r;
}

}  // namespace

// Out of line: GetKey reads the pointer in two places.
__attribute__((noinline)) uint8_t ReadMouse(int16_t& column, int16_t& row) {
  const Regs& r = Request(0x33, 0x0003);
  column = int16_t(r.cx / kCellPixels);
  row = int16_t(r.dx / kCellPixels);
  return uint8_t(r.bx & 3);
}

void PlaceMouse(uint8_t column, uint8_t row) {
  MouseRequest(0x0004, 0, uint16_t(column * kCellPixels - 1), uint16_t(row * kCellPixels - 1));
}

bool CountPresses(uint8_t button) { return MouseRequest(0x0005, button, 0, 0).bx != 0; }
