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
constexpr uint16_t kKbdStatus3 = 0x0096;
constexpr uint8_t kExtendedKeyboard = 0x10;  // in kKbdStatus3: int 16h 10h to 12h answer
}  // namespace bda

namespace kbd {
// Lock bits of the flag byte at 0040:0017.
constexpr uint8_t kScrollLock = 0x10;
constexpr uint8_t kNumLock = 0x20;
constexpr uint8_t kCapsLock = 0x40;
}  // namespace kbd

namespace ega {
// Bit 0 of 0040:0087: set, the BIOS hands cursor shapes to the CRT
// controller as given instead of scaling them to the character height.
constexpr uint8_t kNoCursorEmulation = 0x01;
}  // namespace ega

namespace lpt {
// The parallel printer: status bits of int 17h function 02h (AH), and the
// control register at the port's base + 2.
constexpr uint8_t kNotBusy = 0x80;
constexpr uint8_t kOutOfPaper = 0x20;
constexpr uint8_t kSelected = 0x10;
constexpr uint8_t kIoError = 0x08;
constexpr uint16_t kControlOffset = 2;
constexpr uint8_t kControlInit = 0xE8;     // select high, initialise line (active low) low
constexpr uint8_t kControlRelease = 0xEC;  // initialise line released
}  // namespace lpt

namespace psp {
// Program segment prefix.
// DOS keeps the 22h, 23h and 24h vectors of the parent here and puts them
// back when the program ends.
constexpr uint16_t kTerminateVector = 0x0A;
constexpr uint16_t kCtrlCVector = 0x0E;
constexpr uint16_t kCriticalVector = 0x12;
constexpr uint16_t kParent = 0x16;
constexpr uint16_t kEnvironment = 0x2C;
constexpr uint16_t kTailCount = 0x80;
// Where DOS points a program's DTA when it starts it, over the tail.
constexpr uint16_t kDefaultDta = 0x80;
constexpr uint16_t kJobFileTable = 0x18;  // 20 handle bytes, FFh for a free one
constexpr uint8_t kJobFileHandles = 20;
constexpr uint16_t kTailText = 0x81;
}  // namespace psp

namespace mcb {
// Memory control block, the paragraph before every DOS memory block.
constexpr uint16_t kOwner = 0x01;
constexpr uint16_t kSizeParas = 0x03;
}  // namespace mcb

namespace video {
constexpr uint16_t kColorSeg = 0xB800;
constexpr uint16_t kMonoSeg = 0xB000;
constexpr uint16_t kCrtStatusPort = 0x03DA;
constexpr uint8_t kHorizontalRetrace = 0x01;
constexpr uint8_t kVerticalRetrace = 0x08;
constexpr uint16_t kRowBytes = 160;  // direct writes always count 80 cells
}  // namespace video

namespace ivt {
// Interrupt vectors at segment 0: offset word, then segment word.
constexpr uint16_t kSeg = 0x0000;
constexpr uint8_t kCtrlBreak = 0x1B;                   // the BIOS calls it at Ctrl-Break
constexpr uint8_t kTerminate = 0x22;                   // where DOS returns after a program
constexpr uint8_t kCtrlC = 0x23;                       // DOS calls it when it sees Ctrl-C
constexpr uint8_t kCriticalError = 0x24;               // DOS asks it what to do with a failed request
constexpr uint16_t kCtrlBreakVector = kCtrlBreak * 4;  // 0000:006C
constexpr uint16_t kMouseVectorOffset = 0x33 * 4;      // 0000:00CC
}  // namespace ivt

namespace ticks {
// The BIOS tick: 1,573,040 ticks from midnight to midnight (about 18.2 a
// second, 54.9 ms each).
constexpr uint32_t kPerDay = 1573040;
constexpr uint32_t kMsPerDay = 86400000;
}  // namespace ticks

namespace pit {
// The timer chip: channel 0 drives the tick, channel 2 the speaker.
constexpr uint32_t kHz = 1193181;  // 14.31818 MHz / 12, rounded down
constexpr uint16_t kChannel0 = 0x40;
constexpr uint16_t kChannel2 = 0x42;
constexpr uint16_t kCommand = 0x43;
constexpr uint8_t kLatchChannel0 = 0x00;
constexpr uint8_t kReadBackStatus0 = 0xE2;
constexpr uint8_t kChannel2SquareWave = 0xB6;  // both bytes, mode 3
constexpr uint16_t kSpeakerPort = 0x61;        // bit 0 gates channel 2, bit 1 drives the speaker
constexpr uint8_t kSpeakerBits = 0x03;
}  // namespace pit

namespace dta {
// The disk transfer area that find-first fills.
constexpr uint16_t kAttribute = 0x15;
constexpr uint16_t kTime = 0x16;
constexpr uint16_t kDate = 0x18;
constexpr uint16_t kSize = 0x1A;  // dword
constexpr uint16_t kName = 0x1E;  // "NAME.EXT" and a zero, 13 bytes
constexpr uint8_t kNameBytes = 13;
constexpr uint16_t kBytes = 43;
}  // namespace dta

namespace attr {
// Directory-entry attribute bits.
constexpr uint8_t kReadOnly = 0x01;
constexpr uint8_t kHidden = 0x02;
constexpr uint8_t kSystem = 0x04;
constexpr uint8_t kVolume = 0x08;
constexpr uint8_t kDirectory = 0x10;
constexpr uint8_t kArchive = 0x20;
constexpr uint8_t kAll = 0x3F;
}  // namespace attr
