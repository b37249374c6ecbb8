// Layout of a state snapshot, written under DOS by the test helper and on
// the host from the simulated PC, so that the two compare byte for byte.
#pragma once

#include <stdint.h>

namespace snapshot {
// Room for 50 rows of 80 cells; a 25-row screen leaves the second half as
// video memory holds it, and only the rows in use are compared.
constexpr uint16_t kScreenBytes = 8000;
// State bytes after the screen.
constexpr uint16_t kColumn = 0;  // cursor of page 0, from 0
constexpr uint16_t kRow = 1;
constexpr uint16_t kShapeTop = 2;     // CH of int 10h function 03h
constexpr uint16_t kShapeBottom = 3;  // CL
constexpr uint16_t kMode = 4;
constexpr uint16_t kKbdFlags = 5;
constexpr uint16_t kBreakVector = 6;  // offset, segment of int 1Bh
constexpr uint16_t kKbdHead = 10;
constexpr uint16_t kKbdTail = 12;
constexpr uint16_t kLastRow = 14;
constexpr uint16_t kColumns = 15;
constexpr uint16_t kEgaControl = 16;     // 0040:0087
constexpr uint16_t kCharHeight = 17;     // 0040:0085, low byte
constexpr uint16_t kFontLastRow = 18;    // DL of int 10h 1130h, preset 0
constexpr uint16_t kDosBreak = 19;       // DL of int 21h 3300h
constexpr uint16_t kPrinterStatus = 20;  // AH of int 17h 02h for LPT1
constexpr uint16_t kKbdRing = 21;        // the type-ahead ring, 0040:001E to 003D
constexpr uint16_t kKbdRingBytes = 32;
constexpr uint16_t kStateBytes = kKbdRing + kKbdRingBytes;
constexpr uint16_t kTotal = kScreenBytes + kStateBytes;
}  // namespace snapshot
