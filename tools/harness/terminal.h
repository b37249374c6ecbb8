// Showing the simulated screen: code page 437 as Unicode, attributes as
// ANSI colours, and readable golden dumps for tests.
#pragma once

#include <string>

#include "platform/sim/sim_pc.h"

namespace harness {

// UTF-8 for one code page 437 byte (control codes as their glyphs).
std::string Cp437ToUtf8(uint8_t c);

// The terminal's SGR sequence for a PC attribute: the sixteen colours
// (bright foreground as 90-97), blink as 5, and `extra` (such as ";4")
// added before its end.
std::string AnsiAttribute(uint8_t attr, const char* extra = "");

// The screen's characters as UTF-8, one line per row, each row's right
// blanks (and NUL cells) left off.
std::string ScreenText(const sim::SimPc& pc);

// The screen in colour for a terminal (ANSI escapes), one line per row,
// with the cursor cell underlined.
std::string RenderAnsi(const sim::SimPc& pc);

// Text rows (right blanks trimmed) followed by an attribute map: one letter
// per cell and a legend of the attribute bytes in order of first use.
std::string GoldenDump(const sim::SimPc& pc, int firstRow = 0, int rows = -1);

}  // namespace harness
