// The simulated PC's keyboard: the BIOS keyboard service (int 16h), the
// type-ahead ring at 0040:001E read through head and tail, the shift flags
// int 09h keeps, and the script of keys (and Ctrl-Break) that a test or a
// host hands over, each at its virtual time.
#pragma once

#include <stdint.h>

#include <deque>
#include <string>

#include "platform/sim/sim_device.h"
#include "platform/sim/sim_pc.h"

namespace sim {

class SimKeyboard : public Device {
 public:
  explicit SimKeyboard(SimPc& pc) : Device(pc) {}

  void PowerOn() override;
  void StartRun() override { breakFlag_ = false; }
  void Deliver() override;
  bool InputToCome() const override;
  void Interrupt(uint8_t vector, Regs& r) override;

  // Keys reach the ring `delayUs` of virtual time after the push.
  void PushKey(uint16_t scanAndChar, uint64_t delayUs = 0);
  void PushCtrlBreak(uint64_t delayUs = 0);
  size_t KeysLeft() const { return script_.size(); }
  void SetFlags(uint8_t flags);
  void SetExtended(bool present);
  // A Ctrl-Break reached the program's own int 1Bh handler since the last
  // call.
  bool TakeBreak();

 private:
  bool RingEmpty() const;
  bool RingPut(uint16_t word);
  uint16_t RingGet();
  void Read(Regs& r, bool old);
  void Poll(Regs& r, bool old);

  struct Scripted {
    uint64_t atUs;
    uint16_t word;
    bool ctrlBreak;
  };
  std::deque<Scripted> script_;
  bool breakFlag_ = false;
};

}  // namespace sim
