// Screen cells as readable text for tests: code page 437 shown as UTF-8,
// columns and rows from 1 as the toolkit counts them.
#pragma once

#include <string>

#include "platform/sim/sim_pc.h"
#include "tools/harness/terminal.h"

inline std::string Glyphs(const sim::SimPc& pc, int row, int column, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += harness::Cp437ToUtf8(pc.CharAt(column - 1 + i, row - 1));
  return s;
}

// Down a column: one glyph per row.
inline std::string ColumnGlyphs(const sim::SimPc& pc, int column, int row, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += harness::Cp437ToUtf8(pc.CharAt(column - 1, row - 1 + i));
  return s;
}

// One letter per cell: 'x' where the attribute is `marked`, '.' elsewhere.
inline std::string AttrMarks(const sim::SimPc& pc, int row, int column, int count, uint8_t marked) {
  std::string s;
  for (int i = 0; i < count; ++i) s += pc.AttrAt(column - 1 + i, row - 1) == marked ? 'x' : '.';
  return s;
}
