// Fixed addresses and layouts of the PC and of DOS, named once.
#pragma once

#include <stdint.h>

namespace bda {
// BIOS data area, segment 0040h.
constexpr uint16_t kSeg = 0x0040;
constexpr uint16_t kCom1Port = 0x0000;  // never changes while a program runs
constexpr uint16_t kLpt1Port = 0x0008;
constexpr uint16_t kKbdFlags = 0x0017;  // 10h Scroll, 20h Num, 40h Caps Lock
constexpr uint16_t kKbdHead = 0x001A;
constexpr uint16_t kKbdTail = 0x001C;
constexpr uint16_t kKbdRing = 0x001E;  // 16 words, to 003Dh
constexpr uint16_t kKbdRingEnd = 0x003E;
constexpr uint16_t kVideoMode = 0x0049;
constexpr uint16_t kColumns = 0x004A;      // word
constexpr uint16_t kPageSize = 0x004C;     // word, bytes
constexpr uint16_t kPageStart = 0x004E;    // word
constexpr uint16_t kCursorPos = 0x0050;    // 8 words, column then row
constexpr uint16_t kCursorShape = 0x0060;  // bottom line, then top line
constexpr uint16_t kActivePage = 0x0062;
constexpr uint16_t kCrtcPort = 0x0063;  // word
constexpr uint16_t kTicks = 0x006C;     // dword, 55 ms a step
constexpr uint16_t kMidnight = 0x0070;
constexpr uint16_t kKbdStart = 0x0080;    // word
constexpr uint16_t kKbdEnd = 0x0082;      // word
constexpr uint16_t kLastRow = 0x0084;     // EGA and later: rows minus one
constexpr uint16_t kCharHeight = 0x0085;  // word
constexpr uint16_t kEgaControl = 0x0087;
}  // namespace bda

namespace psp {
// Program segment prefix.
constexpr uint16_t kParent = 0x16;
constexpr uint16_t kEnvironment = 0x2C;
constexpr uint16_t kTailCount = 0x80;
constexpr uint16_t kTailText = 0x81;
}  // namespace psp

namespace mcb {
// Memory control block, the paragraph before every DOS memory block.
constexpr uint16_t kOwner = 0x01;
constexpr uint16_t kSizeParas = 0x03;
}  // namespace mcb

namespace video {
constexpr uint16_t kColourSeg = 0xB800;
constexpr uint16_t kMonoSeg = 0xB000;
constexpr uint16_t kCrtStatusPort = 0x03DA;
constexpr uint8_t kHorizontalRetrace = 0x01;
constexpr uint8_t kVerticalRetrace = 0x08;
constexpr uint16_t kRowBytes = 160;  // direct writes always count 80 cells
}  // namespace video

namespace ivt {
constexpr uint16_t kMouseVectorOffset = 0x33 * 4;  // 0000:00CC
}
