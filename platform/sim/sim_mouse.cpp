// The simulated PC's mouse driver (int 33h): reset, position, set position
// and press counts, fed by a script of moves and button changes.
#include <string>

#include "platform/pc.h"
#include "platform/sim/sim_pc.h"

namespace sim {

namespace {
// Where the vector points while the driver is installed: any address other
// than 0 will do, the model answers int 33h itself.
constexpr uint16_t kDriverSeg = 0xC800;
constexpr uint16_t kDriverOff = 0x0033;
constexpr int kCellPixels = 8;
// A text-mode driver reports positions on the grid of the cells: 8 pixels
// a row, and across 8 pixels a column of 80 but 16 of 40, since the pointer
// spans 640 pixels whatever the width (DOSBox-X's driver reads 319 back as
// 304 in 40 columns).
constexpr uint16_t kTextGrid = 0xFFF8;
constexpr uint16_t kWideCellGrid = 0xFFF0;
}  // namespace

void SimPc::SetMouseDriver(bool installed) {
  mouseDriver_ = installed;
  PokeW(ivt::kSeg, ivt::kMouseVectorOffset, installed ? kDriverOff : 0);
  PokeW(ivt::kSeg, ivt::kMouseVectorOffset + 2, installed ? kDriverSeg : 0);
}

void SimPc::MouseTo(int column, int row, uint64_t delayUs) {
  mouseScript_.push_back({MouseEvent::kTo, clockUs_ + delayUs, column, row});
}

void SimPc::MouseBy(int columns, int rows, uint64_t delayUs) {
  mouseScript_.push_back({MouseEvent::kBy, clockUs_ + delayUs, columns, rows});
}

void SimPc::MouseButton(int button, bool down, uint64_t delayUs) {
  if (button != 0 && button != 1) throw Failure("a mouse button is 0 (left) or 1 (right)");
  mouseScript_.push_back({down ? MouseEvent::kDown : MouseEvent::kUp, clockUs_ + delayUs, button, 0});
}

// The pointer stays on the screen: 640 pixels across, 8 a row down.
void SimPc::ClampMouse() {
  int maxY = Rows() * kCellPixels - 1;
  mouseX_ = mouseX_ < 0 ? 0 : (mouseX_ > 639 ? 639 : mouseX_);
  mouseY_ = mouseY_ < 0 ? 0 : (mouseY_ > maxY ? maxY : mouseY_);
}

// The hand on the mouse acts when its time has come, whatever the program
// is doing; a press counts once, a press of a button already down not again.
void SimPc::DeliverDueMouse() {
  while (!mouseScript_.empty() && mouseScript_.front().atUs <= clockUs_) {
    const MouseEvent& e = mouseScript_.front();
    uint8_t bit = uint8_t(1 << (e.a & 1));
    switch (e.kind) {
      case MouseEvent::kTo:
        mouseX_ = e.a * kCellPixels;
        mouseY_ = e.b * kCellPixels;
        break;
      case MouseEvent::kBy:
        mouseX_ += e.a * kCellPixels;
        mouseY_ += e.b * kCellPixels;
        break;
      case MouseEvent::kDown:
        if (!(mouseButtons_ & bit)) {
          ++mousePresses_[e.a];
          pressX_[e.a] = mouseX_;
          pressY_[e.a] = mouseY_;
        }
        mouseButtons_ |= bit;
        break;
      case MouseEvent::kUp:
        mouseButtons_ &= uint8_t(~bit);
        break;
    }
    ClampMouse();
    pollUs_ = 0;  // the user did something: the program is not stuck
    lastPollUs_ = clockUs_;
    mouseScript_.pop_front();
  }
}

// Reading the pointer or the presses is asking for input too: a program
// that waits for a held button to come up reads them again and again, and
// may read no key meanwhile. Once no hand is left to move and no key is
// still to come (keys already due may wait behind a full buffer), the time
// that passes between its readings counts towards the poll limit as the
// keyboard's polls do. A host that types may take its time.
void SimPc::MousePolled() {
  if (!mouseScript_.empty() || onKeyWanted) return;
  for (const Scripted& k : script_) {
    if (k.atUs > clockUs_) return;
  }
  pollUs_ += clockUs_ - lastPollUs_;
  lastPollUs_ = clockUs_;
  if (pollUs_ > limits.pollUs) throw Failure("the program reads the mouse for a move the script does not have", true);
}

void SimPc::Int33(Regs& r) {
  if (!mouseDriver_) throw Failure("int 33h was called with no mouse driver (the vector at 0000:00CC is 0)");
  DeliverDueMouse();
  switch (r.ax) {
    case 0x0000:
      // Reset: pointer hidden in the middle of the screen, counts cleared.
      r.ax = 0xFFFF;
      r.bx = 3;
      mouseX_ = 320;
      mouseY_ = Rows() * kCellPixels / 2;
      mousePresses_[0] = mousePresses_[1] = 0;
      break;
    case 0x0003:
      MousePolled();
      r.bx = mouseButtons_;
      r.cx = uint16_t(mouseX_ & (Columns() == 40 ? kWideCellGrid : kTextGrid));
      r.dx = uint16_t(mouseY_ & kTextGrid);
      break;
    case 0x0004:
      mouseX_ = int16_t(r.cx);
      mouseY_ = int16_t(r.dx);
      ClampMouse();
      break;
    case 0x0005: {
      MousePolled();
      uint16_t b = r.bx;
      r.ax = mouseButtons_;
      if (b > 1) {
        r.bx = r.cx = r.dx = 0;
        break;
      }
      r.bx = mousePresses_[b];
      r.cx = uint16_t(pressX_[b] & kTextGrid);
      r.dx = uint16_t(pressY_[b] & kTextGrid);
      mousePresses_[b] = 0;
      break;
    }
    default:
      throw Failure("int 33h function " + std::to_string(r.ax) + " is not modelled");
  }
}

}  // namespace sim
