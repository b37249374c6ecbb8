#include "toolkit/dos_file.h"

#include "base/dos_name.h"

namespace {

// The transfer area holds a request's name from its start and the second
// name of a rename from here.
constexpr uint16_t kSecondName = 256;

bool Call(Regs& r) {
  Interrupt(0x21, r);
  return (r.flags & kFlagCarry) == 0;
}

Regs Named(uint8_t function, const Text& name) {
  Regs r;
  InitRegs(r);
  r.ah = function;
  FarPtr at = NameForDos(name);
  r.ds = at.seg;
  r.dx = at.off;
  return r;
}

bool Transfer(uint8_t function, uint16_t handle, FarPtr at, uint16_t count, uint16_t& done) {
  Regs r;
  InitRegs(r);
  r.ah = function;
  r.bx = handle;
  r.cx = count;
  r.ds = at.seg;
  r.dx = at.off;
  bool ok = Call(r);
  done = ok ? r.ax : 0;
  return ok;
}

}  // namespace

bool DosCreate(const Text& name, uint16_t& handle) {
  Regs r = Named(0x3C, name);
  r.cx = 0;  // no attribute bits: a normal file
  bool ok = Call(r);
  handle = r.ax;
  return ok;
}

bool DosOpenRead(const Text& name, uint16_t& handle) {
  Regs r = Named(0x3D, name);
  r.al = 0;
  bool ok = Call(r);
  handle = r.ax;
  return ok;
}

bool DosRead(uint16_t handle, FarPtr to, uint16_t count, uint16_t& done) {
  return Transfer(0x3F, handle, to, count, done);
}

bool DosWrite(uint16_t handle, FarPtr from, uint16_t count, uint16_t& done) {
  return Transfer(0x40, handle, from, count, done);
}

bool DosClose(uint16_t handle) {
  Regs r;
  InitRegs(r);
  r.ah = 0x3E;
  r.bx = handle;
  return Call(r);
}

bool DosDelete(const Text& name) {
  Regs r = Named(0x41, name);
  return Call(r);
}

bool DosRename(const Text& from, const Text& to) {
  Regs r = Named(0x56, from);
  FarPtr second = TransferArea();
  second.off = uint16_t(second.off + kSecondName);
  FarWrite(second, to.ch, to.len);
  FarPokeB(second.seg, uint16_t(second.off + to.len), 0);
  r.es = second.seg;
  r.di = second.off;
  return Call(r);
}
