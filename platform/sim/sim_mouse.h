// The simulated PC's mouse driver (int 33h): reset, position, set position
// and press counts, fed by a script of moves and button changes, each at
// its virtual time.
#pragma once

#include <stdint.h>

#include <deque>

#include "platform/sim/sim_device.h"
#include "platform/sim/sim_pc.h"

namespace sim {

class SimMouse : public Device {
 public:
  explicit SimMouse(SimPc& pc) : Device(pc) {}

  void PowerOn() override;
  void Deliver() override;
  bool InputToCome() const override { return !script_.empty(); }
  void Interrupt(uint8_t vector, Regs& r) override;

  void SetDriver(bool installed);
  // Cells count from 0, 8 pixels each.
  void MoveTo(int column, int row, uint64_t delayUs);
  void MoveBy(int columns, int rows, uint64_t delayUs);
  void Button(int button, bool down, uint64_t delayUs);  // 0 left, 1 right
  size_t EventsLeft() const { return script_.size(); }
  int Column() const { return x_ / kCellPixels; }
  int Row() const { return y_ / kCellPixels; }

 private:
  static constexpr int kCellPixels = 8;

  void Clamp();
  uint16_t ColumnGrid() const;
  void Polled();

  struct Event {
    enum Kind { kTo, kBy, kDown, kUp } kind;
    uint64_t atUs;
    int a, b;  // cell or cell delta; the button in a
  };
  std::deque<Event> script_;
  bool driver_ = true;
  int x_ = 0, y_ = 0;    // pixels
  uint8_t buttons_ = 0;  // bit 0 left, bit 1 right
  uint16_t presses_[2] = {0, 0};
  int pressX_[2] = {0, 0}, pressY_[2] = {0, 0};
};

}  // namespace sim
