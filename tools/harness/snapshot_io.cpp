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
  for (int i = 0; i < 4; ++i) st[snapshot::kBreakVector + i] = pc.Peek(0, uint16_t(ivt::kCtrlBreakVector + i));
  for (int i = 0; i < 2; ++i) {
    st[snapshot::kKbdHead + i] = pc.Peek(bda::kSeg, uint16_t(bda::kKbdHead + i));
    st[snapshot::kKbdTail + i] = pc.Peek(bda::kSeg, uint16_t(bda::kKbdTail + i));
  }
  st[snapshot::kLastRow] = pc.Peek(bda::kSeg, bda::kLastRow);
  st[snapshot::kColumns] = pc.Peek(bda::kSeg, bda::kColumns);
  return s;
}

void LoadSnapshot(sim::SimPc& pc, const std::vector<uint8_t>& s) {
  if (s.size() != snapshot::kTotal) {
    throw std::invalid_argument("a snapshot holds " + std::to_string(snapshot::kTotal) + " bytes, not " +
                                std::to_string(s.size()));
  }
  const uint8_t* st = s.data() + snapshot::kScreenBytes;
  uint8_t mode = st[snapshot::kMode];
  if (pc.Peek(bda::kSeg, bda::kVideoMode) != mode) pc.SetMode(mode);
  int rows = st[snapshot::kLastRow] ? st[snapshot::kLastRow] + 1 : 25;
  if (rows != pc.Rows()) pc.SetRows(rows);
  uint16_t seg = pc.VideoSeg();
  for (uint16_t i = 0; i < rows * 160 && i < snapshot::kScreenBytes; ++i) pc.Poke(seg, i, s[i]);
  pc.SetCursor(st[snapshot::kColumn], st[snapshot::kRow]);
  pc.SetCursorShape(st[snapshot::kShapeTop], st[snapshot::kShapeBottom]);
  pc.SetKbdFlags(st[snapshot::kKbdFlags]);
}

}  // namespace harness
