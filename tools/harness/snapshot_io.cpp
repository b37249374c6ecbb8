/*
 * Copies a simulated PC's visible state into a flat byte block and back: the screen bytes first,
 * then a state area at the offsets of snapshot_format.h. TakeSnapshot reads some values from
 * memory and asks for others through interrupts. LoadSnapshot puts back most of them, but not the
 * break vector, the column count or the font's last row, which serve as recorded values only.
 */
#include "tools/harness/snapshot_io.h"

#include <stdexcept>
#include <string>

#include "platform/pc.h"
#include "platform/snapshot_format.h"

namespace harness {

std::vector<uint8_t> TakeSnapshot(sim::SimPc& pc) {
  std::vector<uint8_t> s(snapshot::kTotal, 0);
  uint16_t seg = pc.VideoSeg();
  for (uint16_t i = 0; i < snapshot::kScreenBytes; ++i) s[i] = pc.Peek(seg, i);
  uint8_t* st = s.data() + snapshot::kScreenBytes;
  st[snapshot::kColumn] = uint8_t(pc.CursorColumn());
  st[snapshot::kRow] = uint8_t(pc.CursorRow());
  st[snapshot::kShapeTop] = uint8_t(pc.CursorShape() >> 8);
  st[snapshot::kShapeBottom] = uint8_t(pc.CursorShape());
  st[snapshot::kMode] = pc.Peek(bda::kSeg, bda::kVideoMode);
  st[snapshot::kKbdFlags] = pc.Peek(bda::kSeg, bda::kKbdFlags);
  // An interrupt vector is four bytes in segment 0, the offset word before the segment word.
  for (int i = 0; i < 4; ++i) st[snapshot::kBreakVector + i] = pc.Peek(0, uint16_t(ivt::kCtrlBreakVector + i));
  for (int i = 0; i < 2; ++i) {
    st[snapshot::kKbdHead + i] = pc.Peek(bda::kSeg, uint16_t(bda::kKbdHead + i));
    st[snapshot::kKbdTail + i] = pc.Peek(bda::kSeg, uint16_t(bda::kKbdTail + i));
  }
  st[snapshot::kLastRow] = pc.Peek(bda::kSeg, bda::kLastRow);
  st[snapshot::kColumns] = pc.Peek(bda::kSeg, bda::kColumns);
  st[snapshot::kEgaControl] = pc.Peek(bda::kSeg, bda::kEgaControl);
  st[snapshot::kCharHeight] = pc.Peek(bda::kSeg, bda::kCharHeight);
  // Asked as the helper asks under DOS, so the model's answers are compared.
  Regs r{};
  // Video function 1130h gives font information, with the last row in DL. The registers are
  // cleared before each of the three requests, so no answer leaks into the next question.
  r.ax = 0x1130;
  pc.Request(0x10, r);
  st[snapshot::kFontLastRow] = r.dl;
  r = Regs{};
  r.ax = 0x3300;
  pc.Request(0x21, r);
  st[snapshot::kDosBreak] = r.dl;
  r = Regs{};
  // DX stays 0 from the clearing, which makes this the status of the first printer.
  r.ah = 0x02;
  pc.Request(0x17, r);
  st[snapshot::kPrinterStatus] = r.ah;
  for (uint16_t i = 0; i < snapshot::kKbdRingBytes; ++i)
    st[snapshot::kKbdRing + i] = pc.Peek(bda::kSeg, uint16_t(bda::kKbdRing + i));
  return s;
}

void LoadSnapshot(sim::SimPc& pc, const std::vector<uint8_t>& s) {
  // Checked before the PC is touched, so a block of the wrong size throws and changes nothing.
  if (s.size() != snapshot::kTotal) {
    throw std::invalid_argument("a snapshot holds " + std::to_string(snapshot::kTotal) + " bytes, not " +
                                std::to_string(s.size()));
  }
  const uint8_t* st = s.data() + snapshot::kScreenBytes;
  uint8_t mode = st[snapshot::kMode];
  // Mode and rows come before everything else, as the video segment and the number of screen bytes
  // below depend on them.
  if (pc.Peek(bda::kSeg, bda::kVideoMode) != mode) pc.SetMode(mode);
  // A last row of 0 is what a BIOS without that field leaves, and it is taken as 25 rows; 49 means
  // 50.
  int rows = st[snapshot::kLastRow] ? st[snapshot::kLastRow] + 1 : 25;
  if (rows != pc.Rows()) pc.SetRows(rows);
  uint16_t seg = pc.VideoSeg();
  // A row is 160 bytes, 80 cells of character and attribute, so 25 rows copy 4000 bytes. The
  // second limit keeps the reading out of the state area.
  for (uint16_t i = 0; i < rows * 160 && i < snapshot::kScreenBytes; ++i) pc.Poke(seg, i, s[i]);
  pc.SetCursor(st[snapshot::kColumn], st[snapshot::kRow]);
  pc.SetCursorShape(st[snapshot::kShapeTop], st[snapshot::kShapeBottom]);
  pc.SetKbdFlags(st[snapshot::kKbdFlags]);
  // Written after the mode and rows, so the snapshot's bytes replace whatever those calls left in
  // these two places.
  pc.Poke(bda::kSeg, bda::kEgaControl, st[snapshot::kEgaControl]);
  pc.Poke(bda::kSeg, bda::kCharHeight, st[snapshot::kCharHeight]);
  pc.dosBreakChecking = st[snapshot::kDosBreak] != 0;
  pc.printerStatus = st[snapshot::kPrinterStatus];
  // Keys a program before left in the ring are still there.
  for (uint16_t i = 0; i < snapshot::kKbdRingBytes; ++i)
    pc.Poke(bda::kSeg, uint16_t(bda::kKbdRing + i), st[snapshot::kKbdRing + i]);
  // Head and tail are stored low byte first: 1E 00 becomes 001Eh. They say which part of the ring
  // just copied holds waiting keys.
  pc.PokeW(bda::kSeg, bda::kKbdHead, uint16_t(st[snapshot::kKbdHead] | (st[snapshot::kKbdHead + 1] << 8)));
  pc.PokeW(bda::kSeg, bda::kKbdTail, uint16_t(st[snapshot::kKbdTail] | (st[snapshot::kKbdTail + 1] << 8)));
}

}  // namespace harness
