// The one narrow door between the core and the machine.
//
// Core code reaches DOS, the BIOS and the hardware only through these
// calls. The DOS build implements them with inline asm (platform/dos), the
// host build lands them on the simulated PC (platform/sim). Which one is
// used is decided at link time.
#pragma once

#include <stdint.h>

// Register image for one software interrupt. 16-bit registers with 8-bit
// views, the segment registers the services take pointers in, and FLAGS.
// clang-format off
struct Regs {
  union { uint16_t ax; struct { uint8_t al, ah; }; };
  union { uint16_t bx; struct { uint8_t bl, bh; }; };
  union { uint16_t cx; struct { uint8_t cl, ch; }; };
  union { uint16_t dx; struct { uint8_t dl, dh; }; };
  uint16_t si, di, bp, ds, es, flags;
};
// clang-format on
static_assert(sizeof(Regs) == 20, "Regs is the trampoline's layout");

enum : uint16_t { kFlagCarry = 0x0001, kFlagZero = 0x0040 };

// A large buffer that the program always fills before it reads it: the
// DOS start-up need not spend time clearing it.
#define NOT_CLEARED_AT_START __attribute__((section(".noinit")))

// A far address: the way core code hands buffers to DOS.
struct FarPtr {
  uint16_t seg, off;
};

// The segment the program's own data lies in: DS and ES of its requests.
uint16_t DataSegment();

// How core code makes a request, one way for each kind; a handler or
// command never fills a Regs itself (tests/check_layers.py refuses
// InitRegs and Interrupt outside platform/ and toolkit/):
// - a service that takes nothing but AX: Request(vector, ax);
// - any other int 21h service (a handle, a count, a pointer in DS:DX): a
//   named wrapper of the toolkit (toolkit/dos_file.h: files, directories,
//   drives), made by DosRequest;
// - the video BIOS: the named wrappers of toolkit/bios_video.h, made by its
//   BiosVideoRequest, which takes the four registers int 10h reads;
// - anything else (the mouse, a pointer in DS:SI or ES:DI): a named toolkit
//   wrapper that presets a Regs with InitRegs and calls Interrupt.
// Request and DosRequest fill one shared Regs whole: a request then costs
// a few bytes where it is made, not a Regs of its own on the stack.

// Clears the struct, sets DS and ES to the program's data segment and the
// carry flag, so a service that only reports failure by leaving carry alone
// still reads as failed.
void InitRegs(Regs& r);

extern "C" void Interrupt(uint8_t vector, Regs* r);
inline void Interrupt(uint8_t vector, Regs& r) { Interrupt(vector, &r); }

// Int `vector` with AX as given and every other register as InitRegs leaves
// it. Gives the registers as the service left them, good until the next
// Request or DosRequest.
const Regs& Request(uint8_t vector, uint16_t ax);

// Int 21h with AX and BX (BX in the high half of `bxax`: three arguments
// travel in registers), CX, and DS:DX at
// `dsdx`; every other register as InitRegs leaves it. True when DOS reports
// success (carry clear); RequestRegs() gives the registers as DOS left them,
// good until the next request.
bool DosRequest(uint32_t bxax, uint16_t cx, FarPtr dsdx);
const Regs& RequestRegs();

uint8_t FarPeekB(uint16_t seg, uint16_t off);
uint16_t FarPeekW(uint16_t seg, uint16_t off);
void FarPokeB(uint16_t seg, uint16_t off, uint8_t value);
void FarPokeW(uint16_t seg, uint16_t off, uint16_t value);
void FarRead(FarPtr from, void* to, uint16_t count);
void FarWrite(FarPtr to, const void* from, uint16_t count);
// `rows` runs of `count` copies of a 16-bit word, each run `stride` bytes
// after the one before: a rectangle of screen cells, or a column of them,
// in one call.
void FarFillRows(FarPtr to, uint16_t word, uint16_t count, uint8_t rows, uint16_t stride);
// One run of them.
inline void FarFill(FarPtr to, uint16_t word, uint16_t count) { FarFillRows(to, word, count, 1, 0); }
// Far to far, in ascending order (as one string move does).
void FarCopy(FarPtr to, FarPtr from, uint16_t count);
// How many of the `count` bytes from `from` come before the first that is
// `value`: `count` when none is. One string scan under DOS, so that a
// string's end or its "=" is found without a call per byte.
extern "C" uint16_t FarFind(FarPtr from, uint16_t count, uint8_t value);
// The same for the `count` words from `from`, in words.
extern "C" uint16_t FarFindWord(FarPtr from, uint16_t count, uint16_t value);
// Environment strings (each ended by a zero) from `from`, within `count`
// bytes: how many bytes of them come before the first string whose first
// two bytes (the first in the low byte) are `first` or `other`, the empty
// string, one with fewer than two bytes of `count` left, or one that runs
// past `count`.
extern "C" uint16_t FarSkipStrings(FarPtr from, uint16_t count, uint16_t first, uint16_t other);
// Environment strings (each ended by a zero) from `from`, within `count`
// bytes: how many bytes of them come before the first string that needs a
// closer look than "copy it as it stands". That is the empty string, one
// that runs past `count`, one with a small letter (a to z) before its first
// "=" (anywhere, when it has none), one whose name (the part before its
// first "=") has the length in the low byte of `stopAt` and begins with
// the character in its high byte, one whose last character is "=", and one
// longer than `longest` characters. One pass in a few instructions a byte
// under DOS.
extern "C" uint16_t FarPlainStrings(FarPtr from, uint16_t count, uint16_t stopAt, uint16_t longest);

// A 4 KiB area the program owns in far memory for DOS requests that take
// a buffer (file names, directory texts, the disk transfer area, a file's
// contents in one request: every request costs DOS its own time).
constexpr uint16_t kTransferBytes = 4096;
FarPtr TransferArea();
// The same area as the program's own memory, aligned for any object: what
// a request reads into it is there without a copy.
uint8_t* TransferBytes();

// The memory the program may keep its own heap in: on DOS what lies between
// the end of its data and the stack's reserve, on the simulated PC a fixed
// array. The start is aligned for any object; `bytes` may be 0.
uint8_t* HeapMemory(uint16_t& bytes);

uint8_t PortIn(uint16_t port);
void PortOut(uint16_t port, uint8_t value);
void InterruptsOff();
void InterruptsOn();

// Segment of the program's own prefix (PSP).
uint16_t OwnPrefixSegment();

// Installs the Ctrl-C (23h), critical-error (24h) and Ctrl-Break (1Bh)
// handlers. From then on a Ctrl-C that reaches DOS ends the run with exit
// code 255, a critical error fails the request at once, and a Ctrl-Break key
// only raises a flag that the console looks at.
void RuntimeStart();

// True once per Ctrl-Break seen by the 1Bh handler since the last call.
bool TakeBreak();

// Gives back every vector the run took over, then ends with the exit code.
extern "C" [[noreturn]] void EndProgram(uint8_t code);

// The millisecond wait. DOS: a busy loop calibrated at start-up; the
// simulated PC: its virtual clock.
void CalibrateDelay();
void WaitMs(uint16_t ms);
