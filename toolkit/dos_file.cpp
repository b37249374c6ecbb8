#include "toolkit/dos_file.h"

#include "base/dos_name.h"

namespace {

// The transfer area holds a request's name from its start and the second
// name of a rename from here.
constexpr uint16_t kSecondName = 256;

// Every request fills it whole first.
Regs FileRegs;

// Int 21h with AX in the low half of `bxax` and BX in the high (three
// arguments travel in registers), CX, and DS:DX at `at`: one routine sets
// up every request. False on carry; the registers DOS gave back stay in
// FileRegs.
__attribute__((noinline)) bool FileRequest(uint32_t bxax, uint16_t cx, FarPtr at) {
  // Every field set here, as InitRegs would leave it but for the ones
  // given.
  Regs& r = FileRegs;
  r.ax = uint16_t(bxax);
  r.bx = uint16_t(bxax >> 16);
  r.cx = cx;
  r.dx = at.off;
  r.si = r.di = r.bp = 0;
  r.ds = at.seg;
  r.es = DataSegment();
  r.flags = kFlagCarry;
  Interrupt(0x21, r);
  return (r.flags & kFlagCarry) == 0;
}

bool Transfer(uint8_t function, uint16_t handle, FarPtr at, uint16_t count, uint16_t& done) {
  bool ok = FileRequest(uint32_t(function) << 8 | uint32_t(handle) << 16, count, at);
  done = ok ? FileRegs.ax : 0;
  return ok;
}

}  // namespace

bool DosCreate(const Text& name, uint16_t& handle) {
  // CX = 0: no attribute bits, a normal file.
  bool ok = FileRequest(0x3C00, 0, NameForDos(name));
  handle = FileRegs.ax;
  return ok;
}

bool DosOpenRead(const Text& name, uint16_t& handle) {
  bool ok = FileRequest(0x3D00, 0, NameForDos(name));
  handle = FileRegs.ax;
  return ok;
}

bool DosRead(uint16_t handle, FarPtr to, uint16_t count, uint16_t& done) {
  return Transfer(0x3F, handle, to, count, done);
}

bool DosWrite(uint16_t handle, FarPtr from, uint16_t count, uint16_t& done) {
  return Transfer(0x40, handle, from, count, done);
}

bool DosClose(uint16_t handle) { return FileRequest(0x3E00 | uint32_t(handle) << 16, 0, FarPtr{DataSegment(), 0}); }

bool DosDelete(const Text& name) { return FileRequest(0x4100, 0, NameForDos(name)); }

bool DosRename(const Text& from, const Text& to) {
  Regs r;
  InitRegs(r);
  r.ah = 0x56;
  FarPtr first = NameForDos(from);
  r.ds = first.seg;
  r.dx = first.off;
  FarPtr second = TransferArea();
  second.off = uint16_t(second.off + kSecondName);
  FarWrite(second, to.ch, to.len);
  FarPokeB(second.seg, uint16_t(second.off + to.len), 0);
  r.es = second.seg;
  r.di = second.off;
  Interrupt(0x21, r);
  return (r.flags & kFlagCarry) == 0;
}
