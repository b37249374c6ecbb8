// TLVTEST.COM: the real-DOS side of the scenario check.
//
//   TLVTEST K 2E63 011B ...   stuff keys (scan code and character, hex)
//   TLVTEST S FILE            write the screen and the BIOS state to FILE
//   TLVTEST D 2026 12 20      set the DOS date
//   TLVTEST T 9 30 0          set the time of day (through the BIOS ticks)
//   TLVTEST G 1 25            put the cursor at a column and row, from 1
//   TLVTEST M FILE            write the primary shell's environment block to FILE
//   TLVTEST F 23 1F           fill the screen with a character and attribute (hex)
//   TLVTEST V 13              set a video mode (hex)
//   TLVTEST P IN OUT          FarPlainStrings on the cases of IN, its answers to OUT
//   TLVTEST E IN OUT          the same for FarSkipStrings (count, first, other)
//   TLVTEST C FILE            append the time (BIOS ticks and timer counts) and the next tick to FILE
//   TLVTEST W 2000            calibrate the millisecond wait, then wait that long
//   TLVTEST R                 load the 8x8 font: 50 rows on a VGA, 43 on an EGA
//   TLVTEST B 1               set DOS's own Ctrl-C checking (BREAK) on, or off with 0
//   TLVTEST I FILE            write the vectors 1Bh, 23h and 24h to FILE
//   TLVTEST J FILE OUT        write "same" to OUT when they are still those of FILE, else "changed"
//
// It prints nothing on success; on failure it ends with exit code 1.
#include "base/dos_name.h"
#include "common/cmdline.h"
#include "common/number.h"
#include "platform/pc.h"
#include "platform/platform.h"
#include "platform/snapshot_format.h"

namespace {

int32_t Number(uint8_t n) {
  int32_t v;
  if (!TextToNumber(Param(n), v)) EndProgram(1);
  return v;
}

uint16_t Hex(uint8_t n) {
  Text t = Param(n);
  Text prefixed;
  TextSetZ(prefixed, "$");
  TextAddText(prefixed, t);
  int32_t v;
  if (!TextToNumber(prefixed, v)) EndProgram(1);
  return uint16_t(v);
}

void StuffKeys() {
  for (uint8_t i = 2; i <= ParamCount(); ++i) {
    Regs r;
    InitRegs(r);
    r.ah = 0x05;
    r.cx = Hex(i);
    Interrupt(0x16, r);
    if (r.al != 0) EndProgram(1);
  }
}

// 3Fh or 40h: `count` bytes read into or written from far memory, which
// DOS moves straight, with no copy. The bytes moved, or DOS's error code
// with `ok` false.
uint16_t HandleMove(uint8_t function, uint16_t handle, FarPtr data, uint16_t count, bool& ok) {
  Regs r;
  InitRegs(r);
  r.ah = function;
  r.bx = handle;
  r.cx = count;
  r.ds = data.seg;
  r.dx = data.off;
  Interrupt(0x21, r);
  ok = (r.flags & kFlagCarry) == 0;
  return r.ax;
}

void WriteFar(uint16_t handle, FarPtr data, uint16_t count) {
  bool ok;
  if (HandleMove(0x40, handle, data, count, ok) != count || !ok) EndProgram(1);
}

// Parameter `param` as the zero-ended name DOS wants, in the transfer area.
FarPtr NameInTransfer(uint8_t param) { return NameForDos(Param(param)); }

uint16_t CreateNamed(uint8_t param) {
  FarPtr area = NameInTransfer(param);
  Regs r;
  InitRegs(r);
  r.ah = 0x3C;
  r.cx = 0;
  r.ds = area.seg;
  r.dx = area.off;
  Interrupt(0x21, r);
  if (r.flags & kFlagCarry) EndProgram(1);
  return r.ax;
}

void Close(uint16_t handle) {
  Regs r;
  InitRegs(r);
  r.ah = 0x3E;
  r.bx = handle;
  Interrupt(0x21, r);
}

uint8_t State[snapshot::kStateBytes];

void Snapshot() {
  uint8_t mode = FarPeekB(bda::kSeg, bda::kVideoMode);
  uint16_t seg = mode == 7 ? video::kMonoSeg : video::kColorSeg;
  uint8_t* state = State;
  Regs r;
  InitRegs(r);
  r.ah = 0x03;
  r.bh = 0;
  Interrupt(0x10, r);
  state[snapshot::kColumn] = r.dl;
  state[snapshot::kRow] = r.dh;
  state[snapshot::kShapeTop] = r.ch;
  state[snapshot::kShapeBottom] = r.cl;
  state[snapshot::kMode] = mode;
  state[snapshot::kKbdFlags] = FarPeekB(bda::kSeg, bda::kKbdFlags);
  for (uint8_t i = 0; i < 4; ++i) state[snapshot::kBreakVector + i] = FarPeekB(0, uint16_t(ivt::kCtrlBreakVector + i));
  for (uint8_t i = 0; i < 2; ++i) {
    state[snapshot::kKbdHead + i] = FarPeekB(bda::kSeg, uint16_t(bda::kKbdHead + i));
    state[snapshot::kKbdTail + i] = FarPeekB(bda::kSeg, uint16_t(bda::kKbdTail + i));
  }
  state[snapshot::kLastRow] = FarPeekB(bda::kSeg, bda::kLastRow);
  state[snapshot::kColumns] = FarPeekB(bda::kSeg, bda::kColumns);
  state[snapshot::kEgaControl] = FarPeekB(bda::kSeg, bda::kEgaControl);
  state[snapshot::kCharHeight] = FarPeekB(bda::kSeg, bda::kCharHeight);
  InitRegs(r);
  r.ax = 0x1130;
  r.bh = 0;
  r.dl = 0;
  Interrupt(0x10, r);
  state[snapshot::kFontLastRow] = r.dl;
  InitRegs(r);
  r.ax = 0x3300;
  Interrupt(0x21, r);
  state[snapshot::kDosBreak] = r.dl;
  InitRegs(r);
  r.ah = 0x02;
  r.dx = 0;
  Interrupt(0x17, r);
  state[snapshot::kPrinterStatus] = r.ah;
  for (uint8_t i = 0; i < snapshot::kKbdRingBytes; ++i)
    state[snapshot::kKbdRing + i] = FarPeekB(bda::kSeg, uint16_t(bda::kKbdRing + i));

  uint16_t handle = CreateNamed(2);
  WriteFar(handle, FarPtr{seg, 0}, snapshot::kScreenBytes);
  uint16_t near = uint16_t(reinterpret_cast<uintptr_t>(state));
  WriteFar(handle, FarPtr{TransferArea().seg, near}, snapshot::kStateBytes);
  Close(handle);
}

// The block the primary shell's prefix names, as its control block sizes
// it. A walk of its own, so that the check does not lean on the code it
// checks.
void DumpMasterEnvironment() {
  uint16_t p = OwnPrefixSegment();
  for (uint8_t steps = 0; steps < 16 && FarPeekW(p, psp::kParent) != p; ++steps) p = FarPeekW(p, psp::kParent);
  uint16_t env = FarPeekW(p, psp::kEnvironment);
  if (FarPeekW(p, psp::kParent) != p || env == 0) EndProgram(1);
  uint16_t bytes = uint16_t(FarPeekW(uint16_t(env - 1), mcb::kSizeParas) * 16);
  uint16_t handle = CreateNamed(2);
  WriteFar(handle, FarPtr{env, 0}, bytes);
  Close(handle);
}

void SetDate() {
  Regs r;
  InitRegs(r);
  r.ah = 0x2B;
  r.cx = uint16_t(Number(2));
  r.dh = uint8_t(Number(3));
  r.dl = uint8_t(Number(4));
  Interrupt(0x21, r);
  if (r.al != 0) EndProgram(1);
}

// DOSBox's DOS accepts only midnight through function 2Dh, so the time is
// set where the BIOS keeps it: ticks since midnight, rounded up, and five
// ticks (a quarter second) more, because DOSBox-X turns ticks back into a
// time at the timer chip's exact rate, which reads a hair earlier: without
// the margin 9:30:00 comes back as 9:29:59. Both sides of ticks a day over
// seconds a day divide by 80, which keeps the product within 32 bits.
constexpr uint32_t kTicksPer80s = ticks::kPerDay / 80;
constexpr uint32_t kSecondsPer80s = 86400 / 80;
static_assert(ticks::kPerDay % 80 == 0, "ticks a day divide by 80");

void SetTime() {
  uint32_t seconds = uint32_t(Number(2)) * 3600u + uint32_t(Number(3)) * 60u + uint32_t(Number(4));
  uint32_t ticks = (seconds * kTicksPer80s + kSecondsPer80s - 1) / kSecondsPer80s + 5u;
  InterruptsOff();
  FarPokeW(bda::kSeg, bda::kTicks, uint16_t(ticks));
  FarPokeW(bda::kSeg, uint16_t(bda::kTicks + 2), uint16_t(ticks >> 16));
  InterruptsOn();
}

void FillScreen() {
  uint16_t cell = uint16_t((Hex(2) & 0xFF) | (Hex(3) << 8));
  uint8_t mode = FarPeekB(bda::kSeg, bda::kVideoMode);
  uint16_t seg = mode == 7 ? video::kMonoSeg : video::kColorSeg;
  uint8_t lastRow = FarPeekB(bda::kSeg, bda::kLastRow);
  uint16_t cells = uint16_t(FarPeekB(bda::kSeg, bda::kColumns) * (lastRow ? lastRow + 1 : 25));
  for (uint16_t i = 0; i < cells; ++i) FarPokeW(seg, uint16_t(i * 2), cell);
}

uint32_t Ticks() { return FarPeekW(bda::kSeg, bda::kTicks) | (uint32_t(FarPeekW(bda::kSeg, bda::kTicks + 2)) << 16); }

uint16_t Counter() {
  PortOut(pit::kCommand, pit::kLatchChannel0);
  uint8_t lo = PortIn(pit::kChannel0);
  return uint16_t(lo | (PortIn(pit::kChannel0) << 8));
}

// Two readings of the clock: now, to the timer chip's count, and the start
// of the next tick, which this run waits for, so that the batch line after
// it starts at a known moment. In mode 3 the counter runs down from 65536
// by twos twice a tick, and the tick's interrupt comes with the second
// reload: seeing two reloads before the tick moves on puts the reading in
// the first half of its tick, one in the second.
void AppendTicks() {
  uint32_t then;
  uint16_t count;
  do {
    then = Ticks();
    count = Counter();
  } while (Ticks() != then);
  uint8_t reloads = 0;
  uint16_t last = count;
  uint32_t next;
  for (;;) {
    uint16_t c = Counter();
    reloads = uint8_t(reloads + (c > last));
    last = c;
    if ((next = Ticks()) != then) break;
  }
  reloads = uint8_t(reloads + (Counter() > last));
  uint32_t clocks = (uint32_t(0x10000) - count) / 2 + (reloads >= 2 ? 0 : 0x8000);
  Text line;
  TextClear(line);
  TextAddDecimal(line, int32_t(then));
  TextAdd(line, ' ');
  TextAddDecimal(line, int32_t(clocks));
  TextAdd(line, ' ');
  TextAddDecimal(line, int32_t(next));
  TextAddZ(line, "\r\n");
  FarPtr area = NameInTransfer(2);
  Regs r;
  InitRegs(r);
  r.ax = 0x3D01;  // open for writing; create it when it is not there
  r.ds = area.seg;
  r.dx = area.off;
  Interrupt(0x21, r);
  uint16_t handle = (r.flags & kFlagCarry) ? CreateNamed(2) : r.ax;
  InitRegs(r);
  r.ax = 0x4202;
  r.bx = handle;
  Interrupt(0x21, r);
  FarWrite(area, line.ch, line.len);
  WriteFar(handle, area, line.len);
  Close(handle);
}

void SetVideoMode() {
  Regs r;
  InitRegs(r);
  r.ah = 0x00;
  r.al = uint8_t(Hex(2));
  Interrupt(0x10, r);
}

void GotoCell() {
  Regs r;
  InitRegs(r);
  r.ah = 0x02;
  r.bh = 0;
  r.dl = uint8_t(Number(2) - 1);
  r.dh = uint8_t(Number(3) - 1);
  Interrupt(0x10, r);
}

FarPtr Near(const void* p) { return FarPtr{DataSegment(), uint16_t(reinterpret_cast<uintptr_t>(p))}; }

// The file parameter `param` names, up to `room` bytes of it into `to`:
// how many bytes it gave.
uint16_t ReadNamed(uint8_t param, void* to, uint16_t room) {
  FarPtr area = NameInTransfer(param);
  Regs r;
  InitRegs(r);
  r.ax = 0x3D00;
  r.ds = area.seg;
  r.dx = area.off;
  Interrupt(0x21, r);
  if (r.flags & kFlagCarry) EndProgram(1);
  uint16_t handle = r.ax;
  bool ok;
  uint16_t bytes = HandleMove(0x3F, handle, Near(to), room, ok);
  Close(handle);
  return ok ? bytes : 0;
}

// Cases for FarPlainStrings (or, with `skip`, FarSkipStrings) from file
// IN, its answers to file OUT: the real DOS check holds them against its
// own reading of the rules. A case is three words (count, stopAt and
// longest; count, first and other) and the bytes it walks (a word of their
// number first); every answer is a word.
uint8_t Cases[0x4000] NOT_CLEARED_AT_START;

void StringWalks(bool skip) {
  uint16_t bytes = ReadNamed(2, Cases, sizeof Cases);
  uint16_t answers[512];
  uint16_t n = 0;
  for (uint16_t at = 0; at + 8 <= bytes && n < 512;) {
    const uint8_t* c = Cases + at;
    auto word = [c](uint8_t i) { return uint16_t(c[i] | (c[i + 1] << 8)); };
    FarPtr data{DataSegment(), uint16_t(reinterpret_cast<uintptr_t>(c + 8))};
    answers[n++] =
        skip ? FarSkipStrings(data, word(0), word(2), word(4)) : FarPlainStrings(data, word(0), word(2), word(4));
    at = uint16_t(at + 8 + word(6));
  }
  uint16_t out = CreateNamed(3);
  WriteFar(out, Near(answers), uint16_t(n * 2));
  Close(out);
}

// The vectors a run takes over, as the vector table holds them.
const uint8_t kRunVectors[] = {ivt::kCtrlBreak, ivt::kCtrlC, ivt::kCriticalError};

void ReadRunVectors(uint32_t* v) {
  for (uint8_t i = 0; i < 3; ++i) {
    uint16_t at = uint16_t(kRunVectors[i] * 4);
    v[i] = uint32_t(FarPeekW(ivt::kSeg, uint16_t(at + 2))) << 16 | FarPeekW(ivt::kSeg, at);
  }
}

void SaveVectors() {
  uint32_t v[3];
  ReadRunVectors(v);
  uint16_t out = CreateNamed(2);
  WriteFar(out, Near(v), sizeof v);
  Close(out);
}

void CompareVectors() {
  uint32_t saved[3], now[3];
  bool read = ReadNamed(2, saved, sizeof saved) == sizeof saved;
  ReadRunVectors(now);
  bool same = read && saved[0] == now[0] && saved[1] == now[1] && saved[2] == now[2];
  uint16_t out = CreateNamed(3);
  WriteFar(out, Near(same ? "same" : "changed"), same ? 4 : 7);
  Close(out);
}

}  // namespace

void TestHelper() {
  CommandLineStart();
  Text op = UpperText(Param(1));
  if (TextIs(op, "K"))
    StuffKeys();
  else if (TextIs(op, "S") && ParamCount() == 2)
    Snapshot();
  else if (TextIs(op, "D") && ParamCount() == 4)
    SetDate();
  else if (TextIs(op, "T") && ParamCount() == 4)
    SetTime();
  else if (TextIs(op, "G") && ParamCount() == 3)
    GotoCell();
  else if (TextIs(op, "M") && ParamCount() == 2)
    DumpMasterEnvironment();
  else if (TextIs(op, "F") && ParamCount() == 3)
    FillScreen();
  else if (TextIs(op, "V") && ParamCount() == 2)
    SetVideoMode();
  else if (TextIs(op, "C") && ParamCount() == 2)
    AppendTicks();
  else if (TextIs(op, "I") && ParamCount() == 2)
    SaveVectors();
  else if (TextIs(op, "J") && ParamCount() == 3)
    CompareVectors();
  else if ((TextIs(op, "P") || TextIs(op, "E")) && ParamCount() == 3)
    StringWalks(TextIs(op, "E"));
  else if (TextIs(op, "R") && ParamCount() == 1) {
    Regs r;
    InitRegs(r);
    r.ax = 0x1112;
    r.bl = 0;
    Interrupt(0x10, r);
  } else if (TextIs(op, "B") && ParamCount() == 2) {
    Regs r;
    InitRegs(r);
    r.ax = 0x3301;
    r.dl = uint8_t(Number(2));
    Interrupt(0x21, r);
  } else if (TextIs(op, "W") && ParamCount() == 2) {
    CalibrateDelay();
    WaitMs(uint16_t(Number(2)));
  } else
    EndProgram(1);
  EndProgram(0);
}
