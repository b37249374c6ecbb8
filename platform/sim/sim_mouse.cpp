// The simulated PC's mouse driver (int 33h): reset, position, set position
// and press counts, fed by a script of moves and button changes.
#include "platform/sim/sim_mouse.h"

#include <string>

#include "platform/pc.h"

namespace sim {

namespace {
// Where the vector points while the driver is installed: any address other
// than 0 will do, the model answers int 33h itself.
constexpr uint16_t kDriverSeg = 0xC800;
constexpr uint16_t kDriverOff = 0x0033;
// A text-mode driver reports the pointer on the grid of the cells of its
// 640-pixel-wide screen: rows 8 pixels high, columns 8 pixels wide, 16 in
// the 40-column modes (so column 39 there reads back as 38).
constexpr uint16_t kRowGrid = 0xFFF8;
}  // namespace

uint16_t SimMouse::ColumnGrid() const { return pc_.Columns() == 40 ? 0xFFF0 : kRowGrid; }

void SimMouse::SetDriver(bool installed) {
  driver_ = installed;
  pc_.PokeW(ivt::kSeg, ivt::kMouseVectorOffset, installed ? kDriverOff : 0);
  pc_.PokeW(ivt::kSeg, ivt::kMouseVectorOffset + 2, installed ? kDriverSeg : 0);
}

void SimMouse::MoveTo(int column, int row, uint64_t delayUs) {
  script_.push_back({Event::kTo, pc_.UptimeUs() + delayUs, column, row});
}

void SimMouse::MoveBy(int columns, int rows, uint64_t delayUs) {
  script_.push_back({Event::kBy, pc_.UptimeUs() + delayUs, columns, rows});
}

void SimMouse::Button(int button, bool down, uint64_t delayUs) {
  if (button != 0 && button != 1) throw Failure("a mouse button is 0 (left) or 1 (right)");
  script_.push_back({down ? Event::kDown : Event::kUp, pc_.UptimeUs() + delayUs, button, 0});
}

// The pointer stays on the screen: 640 pixels across, 8 a row down.
void SimMouse::Clamp() {
  int maxY = pc_.Rows() * kCellPixels - 1;
  x_ = x_ < 0 ? 0 : (x_ > 639 ? 639 : x_);
  y_ = y_ < 0 ? 0 : (y_ > maxY ? maxY : y_);
}

// The hand on the mouse acts when its time has come, whatever the program
// is doing; a press counts once, a press of a button already down not again.
void SimMouse::Deliver() {
  while (!script_.empty() && script_.front().atUs <= pc_.UptimeUs()) {
    const Event& e = script_.front();
    uint8_t bit = uint8_t(1 << (e.a & 1));
    switch (e.kind) {
      case Event::kTo:
        x_ = e.a * kCellPixels;
        y_ = e.b * kCellPixels;
        break;
      case Event::kBy:
        x_ += e.a * kCellPixels;
        y_ += e.b * kCellPixels;
        break;
      case Event::kDown:
        if (!(buttons_ & bit)) {
          ++presses_[e.a];
          pressX_[e.a] = x_;
          pressY_[e.a] = y_;
        }
        buttons_ |= bit;
        break;
      case Event::kUp:
        buttons_ &= uint8_t(~bit);
        break;
    }
    Clamp();
    pc_.InputCame();  // the user did something: the program is not stuck
    script_.pop_front();
  }
}

// Reading the pointer or the presses is asking for input too: a program
// that waits for a held button to come up reads them again and again, and
// may read no key meanwhile. Once no hand is left to move and no key is
// still to come (keys already due may wait behind a full buffer), the time
// that passes between its readings counts towards the poll limit as the
// keyboard's polls do. A host that types may take its time.
void SimMouse::Polled() {
  if (pc_.onKeyWanted || pc_.InputToCome()) return;
  pc_.CountPoll(pc_.SinceLastPollUs(), true, "the program reads the mouse for a move the script does not have");
}

void SimMouse::PowerOn() {
  SetDriver(true);
  x_ = 320;
  y_ = 100;
}

void SimMouse::Interrupt(uint8_t, Regs& r) {
  if (!driver_) throw Failure("int 33h was called with no mouse driver (the vector at 0000:00CC is 0)");
  Deliver();
  switch (r.ax) {
    case 0x0000:
      // Reset: pointer hidden in the middle of the screen, counts cleared.
      r.ax = 0xFFFF;
      r.bx = 3;
      x_ = 320;
      y_ = pc_.Rows() * kCellPixels / 2;
      presses_[0] = presses_[1] = 0;
      break;
    case 0x0003:
      Polled();
      r.bx = buttons_;
      r.cx = uint16_t(x_ & ColumnGrid());
      r.dx = uint16_t(y_ & kRowGrid);
      break;
    case 0x0004:
      x_ = int16_t(r.cx);
      y_ = int16_t(r.dx);
      Clamp();
      break;
    case 0x0005: {
      Polled();
      uint16_t b = r.bx;
      r.ax = buttons_;
      if (b > 1) {
        r.bx = r.cx = r.dx = 0;
        break;
      }
      r.bx = presses_[b];
      r.cx = uint16_t(pressX_[b] & ColumnGrid());
      r.dx = uint16_t(pressY_[b] & kRowGrid);
      presses_[b] = 0;
      break;
    }
    default:
      throw Failure("int 33h function " + std::to_string(r.ax) + " is not modelled");
  }
}

// ---- the machine's mouse members

void SimPc::SetMouseDriver(bool installed) { mouse_->SetDriver(installed); }
void SimPc::MouseTo(int column, int row, uint64_t delayUs) { mouse_->MoveTo(column, row, delayUs); }
void SimPc::MouseBy(int columns, int rows, uint64_t delayUs) { mouse_->MoveBy(columns, rows, delayUs); }
void SimPc::MouseButton(int button, bool down, uint64_t delayUs) { mouse_->Button(button, down, delayUs); }
size_t SimPc::MouseEventsLeft() const { return mouse_->EventsLeft(); }
int SimPc::MouseColumn() const { return mouse_->Column(); }
int SimPc::MouseRow() const { return mouse_->Row(); }

}  // namespace sim
