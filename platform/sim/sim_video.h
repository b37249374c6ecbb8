// The simulated PC's display adapter: the video BIOS (int 10h), the text
// screen in video memory and its data-area fields, and the CRT status port,
// for the adapter the machine has (VGA, EGA, CGA or monochrome).
#pragma once

#include <stdint.h>

#include <string>

#include "platform/sim/sim_device.h"
#include "platform/sim/sim_pc.h"

namespace sim {

class SimVideo : public Device {
 public:
  explicit SimVideo(SimPc& pc) : Device(pc) {}

  void PowerOn() override;
  void Interrupt(uint8_t vector, Regs& r) override;
  uint8_t In(uint16_t port) override;

  void SetMode(uint8_t mode);  // as int 10h function 00h
  void SetRows(int rows);      // 25, 43 (EGA) or 50 (VGA) in a text mode
  int Rows() const { return rows_; }
  int Columns() const;
  uint16_t VideoSeg() const;
  void SetCursor(int column, int row);  // from 0, page 0
  void SetCursorShape(uint8_t top, uint8_t bottom);
  void FillScreen(uint8_t ch, uint8_t attr);
  uint8_t CharAt(int column, int row) const;  // from 0
  uint8_t AttrAt(int column, int row) const;
  std::string RowText(int row) const;
  int CursorColumn() const;
  int CursorRow() const;
  uint16_t CursorShape() const;  // CH << 8 | CL

  // See SimPc's members of these names.
  bool egaFontInfoFollowsRows = false;
  int beeps = 0;
  uint64_t retraceReads = 0;
  bool altPrintScreen = false;

 private:
  void ScrollWindow(Regs& r, bool up);
  void Teletype(uint8_t ch);
  uint16_t CellOffset(int column, int row) const;

  int rows_ = 25;
  uint64_t retraceCounter_ = 0;
};

}  // namespace sim
