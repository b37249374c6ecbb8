#include "toolkit/dos_file.h"

#include "base/dos_name.h"

namespace {

// The transfer area holds a request's name from its start and the second
// name of a rename from here.
constexpr uint16_t kSecondName = 256;

// DS:DX of a request that passes no pointer there: DS as InitRegs leaves
// it, DX as given.
FarPtr NoPointer(uint16_t dx = 0) { return FarPtr{DataSegment(), dx}; }

// Handle in BX, function in AH.
uint32_t WithHandle(uint8_t function, uint16_t handle) { return uint32_t(function) << 8 | uint32_t(handle) << 16; }

bool Transfer(uint8_t function, uint16_t handle, FarPtr at, uint16_t count, uint16_t& done) {
  bool ok = DosRequest(WithHandle(function, handle), count, at);
  done = ok ? RequestRegs().ax : 0;
  return ok;
}

}  // namespace

bool DosCreate(const Text& name, uint16_t& handle) {
  // CX = 0: no attribute bits, a normal file.
  bool ok = DosRequest(0x3C00, 0, NameForDos(name));
  handle = RequestRegs().ax;
  return ok;
}

bool DosOpen(const Text& name, uint8_t mode, uint16_t& handle) {
  bool ok = DosRequest(0x3D00 | mode, 0, NameForDos(name));
  handle = RequestRegs().ax;
  return ok;
}

bool DosRead(uint16_t handle, FarPtr to, uint16_t count, uint16_t& done) {
  return Transfer(0x3F, handle, to, count, done);
}

bool DosWrite(uint16_t handle, FarPtr from, uint16_t count, uint16_t& done) {
  return Transfer(0x40, handle, from, count, done);
}

bool DosSeek(uint16_t handle, uint8_t from, int32_t offset, uint32_t& position) {
  // The offset in CX:DX, the position back in DX:AX.
  bool ok = DosRequest(WithHandle(0x42, handle) | from, uint16_t(uint32_t(offset) >> 16), NoPointer(uint16_t(offset)));
  const Regs& r = RequestRegs();
  position = uint32_t(r.dx) << 16 | r.ax;
  return ok;
}

bool DosClose(uint16_t handle) { return DosRequest(WithHandle(0x3E, handle), 0, NoPointer()); }

bool DosDelete(const Text& name) { return DosRequest(0x4100, 0, NameForDos(name)); }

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

bool DosGetAttributes(const Text& name, uint16_t& attributes) {
  bool ok = DosRequest(0x4300, 0, NameForDos(name));
  attributes = RequestRegs().cx;
  return ok;
}

bool DosFindFirst(const Text& name, uint8_t searchAttr, FarPtr dta) {
  DosRequest(0x1A00, 0, dta);
  return DosFindFirstInPlace(name, searchAttr);
}

bool DosFindFirstInPlace(const Text& name, uint8_t searchAttr) {
  return DosRequest(0x4E00, searchAttr, NameForDos(name));
}

bool DosFindNext(FarPtr dta) {
  DosRequest(0x1A00, 0, dta);
  return DosRequest(0x4F00, 0, NoPointer());
}

uint8_t DosCurrentDrive() { return Request(0x21, 0x1900).al; }

bool DosCurrentDirectory(uint8_t drive, FarPtr to) {
  // The only request here with its pointer in DS:SI.
  Regs r;
  InitRegs(r);
  r.ah = 0x47;
  r.dl = drive;
  r.ds = to.seg;
  r.si = to.off;
  Interrupt(0x21, r);
  return (r.flags & kFlagCarry) == 0;
}

bool DosDriveAnswers(uint8_t drive) {
  DosRequest(0x3600, 0, NoPointer(drive));
  return RequestRegs().ax != 0xFFFF;
}
