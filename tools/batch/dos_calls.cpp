/*
 * Carries out the shell's file, console and keyboard requests as interrupts of the simulated PC,
 * with the shell's prefix as the data segment of the DOS calls. Names and data pass through fixed
 * areas of the shell's memory, which the calls share, so a result must be copied out before the
 * next call reuses its area. An error result is 0 for success, else a DOS error code. The
 * environment is reached without an interrupt. While an object lives it also answers the file
 * system's critical errors.
 */
#include "tools/batch/dos_calls.h"

#include <algorithm>

#include "platform/pc.h"
#include "platform/sim/sim_fs.h"
#include "platform/sim/sim_zstring.h"
#include "tools/batch/master_env.h"

namespace batch {

namespace {

// The shell's own memory is the block behind its prefix: the prefix's
// second half is its transfer area, and past the prefix lie a path name
// and a read buffer.
constexpr uint16_t kTransferArea = 0x80;
constexpr uint16_t kNameArea = 0x100;
// Counts the closing zero, so the longest name has 127 characters.
constexpr uint16_t kNameRoom = 128;
constexpr uint16_t kBufferArea = kNameArea + kNameRoom;
constexpr uint16_t kBufferBytes = kReadPiece;
// A batch file larger than this is not one.
constexpr size_t kMaxFileBytes = 1 << 20;

constexpr uint8_t kNormalFiles = 0x00;

}  // namespace

DosCalls::DosCalls(sim::SimPc& pc) : pc_(pc) {
  pc_.Fs().onCriticalError = [this](sim::SimPc&, char drive) { return CriticalError(drive); };
}

// The hook captured this object's address, so it must not outlive the object.
DosCalls::~DosCalls() { pc_.Fs().onCriticalError = nullptr; }

// The shell's handler asks until it has an answer it knows; Abort and Fail
// both end the request, and the command goes no further.
bool DosCalls::CriticalError(char drive) {
  Console(std::string("\r\nNot ready reading drive ") + drive + "\r\nAbort, Retry, Fail?");
  for (;;) {
    // The low byte is the character; a key without one gives 0, and the loop reads again.
    char answer = char(ReadKey() & 0xFF);
    if (answer >= 'a' && answer <= 'z') answer = char(answer - 'a' + 'A');
    if (answer == 'A' || answer == 'R' || answer == 'F') {
      Console(std::string(1, answer) + "\r\n");
      return answer == 'R';
    }
  }
}

// Carry is set beforehand, so a function that leaves the flags alone reads as failed. DS and ES
// both name the prefix's segment, which makes the area constants usable as offsets in DX, SI and
// DI.
Regs DosCalls::Dos(uint16_t ax) {
  Regs r{};
  r.ax = ax;
  r.ds = pc_.ShellPsp();
  r.es = pc_.ShellPsp();
  r.flags = kFlagCarry;
  return r;
}

void DosCalls::WriteTo(uint16_t handle, const std::string& text) {
  for (size_t from = 0; from < text.size(); from += kBufferBytes) {
    std::string piece = text.substr(from, kBufferBytes);
    for (size_t i = 0; i < piece.size(); ++i) pc_.Poke(pc_.ShellPsp(), uint16_t(kBufferArea + i), uint8_t(piece[i]));
    Regs r = Dos(0x4000);
    r.bx = handle;
    r.cx = uint16_t(piece.size());
    r.dx = kBufferArea;
    pc_.Interrupt(0x21, r);
    if (r.flags & kFlagCarry) return;
  }
}

// The critical-error prompt is DOS's own, on the screen whatever the
// handles say: the teletype, as DOS's console driver writes.
void DosCalls::Console(const std::string& text) {
  for (unsigned char c : text) {
    Regs r{};
    r.ah = 0x0E;
    r.al = c;
    r.bl = 0x07;
    pc_.Interrupt(0x10, r);
  }
}

// `count` is capped at the buffer, so fewer bytes than asked for may come back. End of file is
// true with `bytes` empty.
bool DosCalls::Read(uint16_t handle, uint16_t count, std::string& bytes) {
  Regs r = Dos(0x3F00);
  r.bx = handle;
  r.cx = count < kBufferBytes ? count : kBufferBytes;
  r.dx = kBufferArea;
  pc_.Interrupt(0x21, r);
  bytes.clear();
  if (r.flags & kFlagCarry) return false;
  for (uint16_t i = 0; i < r.ax; ++i) bytes += char(pc_.Peek(pc_.ShellPsp(), uint16_t(kBufferArea + i)));
  return true;
}

// CX:DX takes the signed offset as two words: -1 goes in as FFFFh:FFFFh and lands on the last
// byte. The new position, counted from the start, comes back in DX:AX.
uint32_t DosCalls::SeekEnd(uint16_t handle, int32_t offset) {
  Regs r = Dos(0x4202);
  r.bx = handle;
  r.cx = uint16_t(uint32_t(offset) >> 16);
  r.dx = uint16_t(uint32_t(offset));
  pc_.Interrupt(0x21, r);
  return uint32_t(r.dx) << 16 | r.ax;
}

// `copy` is a handle only when 0 is returned; on failure AX holds the error code in its place.
uint16_t DosCalls::Duplicate(uint16_t handle, uint16_t& copy) {
  Regs r = Dos(0x4500);
  r.bx = handle;
  pc_.Interrupt(0x21, r);
  copy = r.ax;
  return (r.flags & kFlagCarry) ? r.ax : 0;
}

// DOS closes `target` first if it is open, then makes it refer to the same open file as `handle`.
uint16_t DosCalls::ForceDuplicate(uint16_t handle, uint16_t target) {
  Regs r = Dos(0x4600);
  r.bx = handle;
  r.cx = target;
  pc_.Interrupt(0x21, r);
  return (r.flags & kFlagCarry) ? r.ax : 0;
}

uint16_t DosCalls::ReadKey() {
  Regs r{};
  r.ah = 0x00;
  pc_.Interrupt(0x16, r);
  return r.ax;
}

void DosCalls::ClearScreen() {
  Regs r{};
  // Scrolling by 0 lines blanks the whole window, here from the zeroed CX at the top left corner
  // to the last row and column.
  r.ax = 0x0600;
  r.bh = 0x07;
  r.dh = uint8_t(pc_.Rows() - 1);
  r.dl = uint8_t(pc_.Columns() - 1);
  pc_.Interrupt(0x10, r);
  Regs at{};
  at.ah = 0x02;
  pc_.Interrupt(0x10, at);
}

std::vector<std::string> DosCalls::Environment() const { return pc_.MasterVars(); }

std::string DosCalls::Variable(const std::string& name) const { return MasterVariable(pc_, name); }

bool DosCalls::SetVariable(const std::string& name, const std::string& value) {
  return SetMasterVariable(pc_, name, value);
}

bool DosCalls::PutName(const std::string& name) {
  if (name.size() + 1 > kNameRoom) return false;
  sim::WriteZ(pc_, pc_.ShellPsp(), kNameArea, name);
  return true;
}

bool DosCalls::Exists(const std::string& pattern) {
  std::vector<DosEntry> found;
  return Find(pattern, kNormalFiles, found) == 0;
}

bool DosCalls::ReadFile(const std::string& name, std::string& bytes) {
  uint16_t handle;
  if (Open(name, 0, handle) != 0) return false;
  bytes.clear();
  bool ok = true;
  std::string piece;
  // An empty piece marks the end. After a failed read or a file past the limit `bytes` keeps what
  // was read so far, and the handle is still closed.
  while ((ok = Read(handle, kBufferBytes, piece)) && !piece.empty()) {
    bytes += piece;
    if (bytes.size() > kMaxFileBytes) {
      ok = false;
      break;
    }
  }
  Close(handle);
  return ok;
}

char DosCalls::CurrentDrive() {
  Regs r = Dos(0x1900);
  pc_.Interrupt(0x21, r);
  return char('A' + r.al);
}

std::string DosCalls::DirectoryOf(char drive) {
  Regs r = Dos(0x4700);
  // Function 47h counts drives from 1, as 0 means the current one, while 0Eh and 19h count from 0:
  // C is 3 here and 2 there.
  r.dl = uint8_t(drive - 'A' + 1);
  r.si = kNameArea;
  pc_.Interrupt(0x21, r);
  if (r.flags & kFlagCarry) return "";
  return std::string(1, drive) + ":\\" + sim::ReadZ(pc_, pc_.ShellPsp(), kNameArea, kNameRoom);
}

bool DosCalls::SelectDrive(char drive) {
  Regs r = Dos(0x0E00);
  r.dl = uint8_t(drive - 'A');
  pc_.Interrupt(0x21, r);
  // 0Eh reports no error for a bad drive, so the current drive is asked back.
  return CurrentDrive() == drive;
}

uint16_t DosCalls::ChangeDirectory(const std::string& path) {
  if (!PutName(path)) return kPathNotFound;
  Regs r = Dos(0x3B00);
  r.dx = kNameArea;
  pc_.Interrupt(0x21, r);
  return (r.flags & kFlagCarry) ? r.ax : 0;
}

}  // namespace batch

// ---- the file commands' services

namespace batch {

namespace {

uint16_t ErrorOf(const Regs& r) { return (r.flags & kFlagCarry) ? r.ax : 0; }

// The second name of a rename sits in the read buffer, which a rename
// does not use.
constexpr uint16_t kSecondName = kBufferArea;
constexpr uint8_t kLabelOnly = 0x08;
// What 69h fills: info word, serial, label, file system.
constexpr uint16_t kSerialArea = kBufferArea;

}  // namespace

uint16_t DosCalls::Find(const std::string& pattern, uint8_t attr, std::vector<DosEntry>& found) {
  found.clear();
  if (!PutName(pattern)) return kPathNotFound;
  // Both search functions keep the entry and their own search state in the transfer area, so it is
  // set before the first and must stay untouched until the last.
  Regs dta = Dos(0x1A00);
  dta.dx = kTransferArea;
  pc_.Interrupt(0x21, dta);
  Regs r = Dos(0x4E00);
  r.cx = attr;
  r.dx = kNameArea;
  pc_.Interrupt(0x21, r);
  // Both codes for no match are made one, so callers have a single value to test for.
  if (uint16_t error = ErrorOf(r)) return error == kFileNotFound ? uint16_t(kNoMoreFiles) : error;
  const uint16_t psp = pc_.ShellPsp();
  do {
    DosEntry e;
    e.attr = pc_.Peek(psp, uint16_t(kTransferArea + dta::kAttribute));
    e.time = pc_.PeekW(psp, uint16_t(kTransferArea + dta::kTime));
    e.date = pc_.PeekW(psp, uint16_t(kTransferArea + dta::kDate));
    e.size = uint32_t(pc_.PeekW(psp, uint16_t(kTransferArea + dta::kSize))) |
             uint32_t(pc_.PeekW(psp, uint16_t(kTransferArea + dta::kSize + 2))) << 16;
    e.name = sim::ReadZ(pc_, psp, uint16_t(kTransferArea + dta::kName), dta::kNameBytes);
    found.push_back(e);
    r = Dos(0x4F00);
    pc_.Interrupt(0x21, r);
  } while (!ErrorOf(r));
  return 0;
}

uint16_t DosCalls::Attributes(const std::string& name, uint8_t& attr) {
  if (!PutName(name)) return kPathNotFound;
  Regs r = Dos(0x4300);
  r.dx = kNameArea;
  pc_.Interrupt(0x21, r);
  attr = uint8_t(r.cx);
  return ErrorOf(r);
}

uint16_t DosCalls::MakeDirectory(const std::string& path) { return NamedRequest(0x3900, path); }
uint16_t DosCalls::RemoveDirectory(const std::string& path) { return NamedRequest(0x3A00, path); }
uint16_t DosCalls::Delete(const std::string& name) { return NamedRequest(0x4100, name); }

uint16_t DosCalls::NamedRequest(uint16_t ax, const std::string& name) {
  if (!PutName(name)) return kPathNotFound;
  Regs r = Dos(ax);
  r.dx = kNameArea;
  pc_.Interrupt(0x21, r);
  return ErrorOf(r);
}

uint16_t DosCalls::Rename(const std::string& from, const std::string& to) {
  if (!PutName(from) || to.size() + 1 > kNameRoom) return kPathNotFound;
  sim::WriteZ(pc_, pc_.ShellPsp(), kSecondName, to);
  Regs r = Dos(0x5600);
  r.dx = kNameArea;
  // The new name is read at ES:DI while the old one lies at DS:DX, so the two need separate areas.
  r.di = kSecondName;
  pc_.Interrupt(0x21, r);
  return ErrorOf(r);
}

uint16_t DosCalls::Open(const std::string& name, uint8_t mode, uint16_t& handle) {
  if (!PutName(name)) return kPathNotFound;
  Regs r = Dos(uint16_t(0x3D00 | mode));
  r.dx = kNameArea;
  pc_.Interrupt(0x21, r);
  // On failure this is the error code, not a handle to close.
  handle = r.ax;
  return ErrorOf(r);
}

uint16_t DosCalls::Create(const std::string& name, uint16_t& handle) {
  if (!PutName(name)) return kPathNotFound;
  Regs r = Dos(0x3C00);
  r.cx = 0;
  r.dx = kNameArea;
  pc_.Interrupt(0x21, r);
  handle = r.ax;
  return ErrorOf(r);
}

// In pieces of the buffer's size; a short write is a full disk, which DOS
// reports as no error, so the caller compares what the file holds.
uint16_t DosCalls::WriteHandle(uint16_t handle, const std::string& bytes) {
  // Empty `bytes` send no request: a DOS write of zero bytes would cut or extend the file to the
  // current position.
  for (size_t at = 0; at < bytes.size(); at += kBufferBytes) {
    uint16_t count = uint16_t(std::min<size_t>(kBufferBytes, bytes.size() - at));
    for (uint16_t i = 0; i < count; ++i) pc_.Poke(pc_.ShellPsp(), uint16_t(kBufferArea + i), uint8_t(bytes[at + i]));
    Regs r = Dos(0x4000);
    r.bx = handle;
    r.cx = count;
    r.dx = kBufferArea;
    pc_.Interrupt(0x21, r);
    if (uint16_t error = ErrorOf(r)) return error;
    if (r.ax < count) return kDiskFull;
  }
  return 0;
}

void DosCalls::Close(uint16_t handle) {
  Regs r = Dos(0x3E00);
  r.bx = handle;
  pc_.Interrupt(0x21, r);
}

uint16_t DosCalls::GetStamp(uint16_t handle, uint16_t& time, uint16_t& date) {
  Regs r = Dos(0x5700);
  r.bx = handle;
  pc_.Interrupt(0x21, r);
  time = r.cx;
  date = r.dx;
  return ErrorOf(r);
}

uint16_t DosCalls::SetStamp(uint16_t handle, uint16_t time, uint16_t date) {
  Regs r = Dos(0x5701);
  r.bx = handle;
  r.cx = time;
  r.dx = date;
  pc_.Interrupt(0x21, r);
  return ErrorOf(r);
}

uint16_t DosCalls::TrueName(const std::string& name, std::string& full) {
  if (!PutName(name)) return kPathNotFound;
  Regs r = Dos(0x6000);
  r.si = kNameArea;
  r.di = kBufferArea;
  pc_.Interrupt(0x21, r);
  if (uint16_t error = ErrorOf(r)) return error;
  full = sim::ReadZ(pc_, pc_.ShellPsp(), kBufferArea, kNameRoom);
  return 0;
}

bool DosCalls::FreeBytes(char drive, uint64_t& bytes) {
  Regs r = Dos(0x3600);
  r.dl = uint8_t(drive - 'A' + 1);
  pc_.Interrupt(0x21, r);
  // This function signals a bad drive by AX = FFFFh, not by carry.
  if (r.ax == 0xFFFF) return false;
  // Sectors per cluster, free clusters and bytes per sector: 4 * 1000 * 512 = 2048000. The first
  // factor is widened so that the product is formed in 64 bits.
  bytes = uint64_t(r.ax) * r.bx * r.cx;
  return true;
}

std::string DosCalls::VolumeLabel(char drive) {
  std::vector<DosEntry> found;
  if (Find(std::string(1, drive) + ":\\*.*", kLabelOnly, found) != 0 || found.empty()) return "";
  std::string label = found[0].name;
  // An 11-character label comes back in file name form, with a dot after the eighth: WORKDISK.001
  // becomes WORKDISK001.
  if (label.size() > 8 && label[8] == '.') label.erase(8, 1);
  return label;
}

bool DosCalls::Serial(char drive, uint32_t& serial) {
  Regs r = Dos(0x6900);
  r.bl = uint8_t(drive - 'A' + 1);
  r.dx = kSerialArea;
  pc_.Interrupt(0x21, r);
  if (ErrorOf(r)) return false;
  // The serial follows the info word, low word first: 5678h at 2 and 1234h at 4 give 12345678h.
  serial = uint32_t(pc_.PeekW(pc_.ShellPsp(), uint16_t(kSerialArea + 2))) |
           uint32_t(pc_.PeekW(pc_.ShellPsp(), uint16_t(kSerialArea + 4))) << 16;
  return true;
}

}  // namespace batch
