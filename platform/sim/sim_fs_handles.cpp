// DOS's handles in the simulated PC: the job file table of the process
// that asks, the one table of open files its bytes name, the standard
// handles a process starts with, 45h and 46h, and the character devices.
#include "platform/sim/sim_fs_handles.h"

#include "platform/pc.h"
#include "platform/sim/sim_fs.h"
#include "platform/sim/sim_fs_tree.h"
#include "platform/sim/sim_pc.h"
#include "platform/sim/sim_zstring.h"

namespace sim {

namespace {

// The entries DOS opens at boot, which the standard handles name: AUX,
// CON and PRN, in that order (handles 0 to 2 name CON, 3 AUX, 4 PRN).
constexpr uint8_t kAuxEntry = 0, kConEntry = 1, kPrnEntry = 2, kFirstFileEntry = 3;
constexpr uint8_t kStandard[kFirstFileHandle] = {kConEntry, kConEntry, kConEntry, kAuxEntry, kPrnEntry};
// DOS's FILES= at its largest; the job file table's FFh marks a free slot.
constexpr uint8_t kEntries = 255;

constexpr uint8_t kBackspace = 0x08, kEnter = 0x0D, kCtrlZ = 0x1A;
constexpr uint8_t kDeviceAttribute = 0x40;

void Teletype(SimPc& pc, uint8_t c) {
  Regs t{};
  t.ah = 0x0E;
  t.al = c;
  t.bl = 0x07;
  pc.Interrupt(0x10, t);
}

}  // namespace

std::string DeviceNamed(const std::string& last) {
  std::string base = last.substr(0, last.find('.'));
  for (char& c : base) c = fsname::Upper(c);
  if (base == "AUX") return "COM1";
  if (base == "PRN") return "LPT1";
  static const char* const kNames[] = {"NUL", "CON", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3"};
  for (const char* n : kNames) {
    if (base == n) return base;
  }
  return "";
}

void WriteConsole(SimPc& pc, const std::string& bytes) {
  for (unsigned char c : bytes) {
    if (c != '\t') {
      Teletype(pc, c);
      continue;
    }
    for (int i = 8 - pc.CursorColumn() % 8; i > 0; --i) Teletype(pc, ' ');
  }
}

// ---- the tables

uint16_t SimFs::ProcessPsp(SimPc& pc) { return pc.Running() ? pc.ProgramPsp() : pc.ShellPsp(); }

// A table of zeros (never a valid one) is a process DOS has not given
// handles yet: it gets the standard ones. The shell's is the first there
// is, so files still open from an earlier set-up go.
void SimFs::InitTable(SimPc& pc, uint16_t psp) {
  for (uint8_t i = 0; i < kHandles; ++i) {
    if (pc.Peek(psp, uint16_t(kJobFileTable + i)) != 0) return;
  }
  if (open_.empty() || psp == pc.ShellPsp()) {
    open_.clear();
    open_[kAuxEntry] = OpenFile{nullptr, 0, 2, 0, "COM1"};
    open_[kConEntry] = OpenFile{nullptr, 0, 2, 0, "CON"};
    open_[kPrnEntry] = OpenFile{nullptr, 0, 2, 0, "LPT1"};
  }
  for (uint8_t i = 0; i < kHandles; ++i) {
    uint8_t entry = i < kFirstFileHandle ? kStandard[i] : kFreeSlot;
    pc.Poke(psp, uint16_t(kJobFileTable + i), entry);
    if (entry != kFreeSlot) ++open_[entry].handles;
  }
  if (psp == ProcessPsp(pc)) dta_ = FarPtr{psp, psp::kDefaultDta};
}

void SimFs::SyncProcess(SimPc& pc) { InitTable(pc, ProcessPsp(pc)); }

void SimFs::StartProcess(SimPc& pc, uint16_t parentPsp, uint16_t childPsp) {
  InitTable(pc, parentPsp);
  bool empty = true;
  for (uint8_t i = 0; i < kHandles; ++i) empty = empty && pc.Peek(childPsp, uint16_t(kJobFileTable + i)) == 0;
  if (empty) {
    for (uint8_t i = 0; i < kHandles; ++i) {
      uint8_t entry = pc.Peek(parentPsp, uint16_t(kJobFileTable + i));
      if (open_.count(entry) == 0) entry = kFreeSlot;
      pc.Poke(childPsp, uint16_t(kJobFileTable + i), entry);
      if (entry != kFreeSlot) ++open_[entry].handles;
    }
  }
  dta_ = FarPtr{childPsp, psp::kDefaultDta};
}

// A table of zeros was never given out (byte 0 names AUX, but no table
// names it twenty times over).
void SimFs::EndProcess(SimPc& pc, uint16_t process) {
  bool zeros = true;
  for (uint8_t i = 0; i < kHandles; ++i) zeros = zeros && pc.Peek(process, uint16_t(kJobFileTable + i)) == 0;
  if (zeros) return;
  for (uint8_t i = 0; i < kHandles; ++i) {
    uint8_t entry = pc.Peek(process, uint16_t(kJobFileTable + i));
    if (entry == kFreeSlot) continue;
    Release(entry);
    pc.Poke(process, uint16_t(kJobFileTable + i), kFreeSlot);
  }
  // The parent's transfer address again, where DOS keeps it for a shell.
  dta_ = FarPtr{pc.PeekW(process, psp::kParent), psp::kDefaultDta};
}

void SimFs::Release(uint8_t entry) {
  auto it = open_.find(entry);
  if (it == open_.end()) return;
  if (--it->second.handles <= 0 && entry >= kFirstFileEntry) open_.erase(it);
}

// The lowest free handle of the asking process, from 0 as DOS looks.
bool SimFs::FreeHandle(SimPc& pc, uint8_t& handle) {
  uint16_t psp = ProcessPsp(pc);
  handle = 0;
  while (handle < kHandles && pc.Peek(psp, uint16_t(kJobFileTable + handle)) != kFreeSlot) ++handle;
  return handle < kHandles;
}

bool SimFs::NewHandle(SimPc& pc, const OpenFile& file, uint8_t& handle) {
  uint8_t entry = kFirstFileEntry;
  while (entry < kEntries && open_.count(entry)) ++entry;
  if (entry >= kEntries || !FreeHandle(pc, handle)) return false;
  open_[entry] = file;
  open_[entry].handles = 1;
  pc.Poke(ProcessPsp(pc), uint16_t(kJobFileTable + handle), entry);
  return true;
}

SimFs::OpenFile* SimFs::HandleFile(SimPc& pc, uint16_t handle) {
  if (handle >= kHandles) return nullptr;
  uint8_t entry = pc.Peek(ProcessPsp(pc), uint16_t(kJobFileTable + handle));
  auto it = open_.find(entry);
  return entry == kFreeSlot || it == open_.end() || it->second.lost ? nullptr : &it->second;
}

// A handle whose file is lost is freed, and reported as bad.
void SimFs::Close(SimPc& pc, Regs& r) {
  if (r.bx >= kHandles) return Fail(r, kBadHandle);
  uint16_t at = uint16_t(kJobFileTable + r.bx);
  uint8_t entry = pc.Peek(ProcessPsp(pc), at);
  auto it = open_.find(entry);
  if (entry == kFreeSlot || it == open_.end()) return Fail(r, kBadHandle);
  bool lost = it->second.lost;
  Release(entry);
  pc.Poke(ProcessPsp(pc), at, kFreeSlot);
  if (lost) return Fail(r, kBadHandle);
  Ok(r);
}

// 45h: BX's entry under a new handle, given in AX.
void SimFs::Duplicate(SimPc& pc, Regs& r) {
  if (HandleFile(pc, r.bx) == nullptr) return Fail(r, kBadHandle);
  uint8_t handle;
  if (!FreeHandle(pc, handle)) return Fail(r, kNoHandle);
  uint8_t entry = pc.Peek(ProcessPsp(pc), uint16_t(kJobFileTable + r.bx));
  pc.Poke(ProcessPsp(pc), uint16_t(kJobFileTable + handle), entry);
  ++open_[entry].handles;
  r.ax = handle;
  Ok(r);
}

// 46h: CX names what BX names; what CX named before is closed first.
void SimFs::ForceDuplicate(SimPc& pc, Regs& r) {
  if (HandleFile(pc, r.bx) == nullptr || r.cx >= kHandles) return Fail(r, kBadHandle);
  uint16_t psp = ProcessPsp(pc);
  uint8_t entry = pc.Peek(psp, uint16_t(kJobFileTable + r.bx));
  if (r.cx != r.bx) {
    uint8_t old = pc.Peek(psp, uint16_t(kJobFileTable + r.cx));
    if (old != kFreeSlot) Release(old);
    pc.Poke(psp, uint16_t(kJobFileTable + r.cx), entry);
    ++open_[entry].handles;
  }
  Ok(r);
}

// ---- the devices

// CON reads as DOS's console driver does: a whole line typed with echo,
// handed out as asked; Enter ends it with CR LF, Ctrl-Z ends the input.
std::string SimFs::ConsoleLine(SimPc& pc) {
  std::string line;
  for (;;) {
    Regs k{};
    k.ah = 0x00;
    pc.Interrupt(0x16, k);
    uint8_t c = k.al;
    if (c == kEnter) {
      WriteConsole(pc, "\r\n");
      return line + "\r\n";
    }
    if (c == kCtrlZ) {
      WriteConsole(pc, "^Z\r\n");
      conEnded_ = true;
      return line;
    }
    if (c == kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        WriteConsole(pc, "\b \b");
      }
    } else if (c != 0) {
      line += char(c);
      WriteConsole(pc, std::string(1, char(c)));
    }
  }
}

void SimFs::DeviceRead(SimPc& pc, OpenFile& f, Regs& r) {
  std::string bytes;
  if (f.device == "CON" && r.cx > 0) {
    if (conPending_.empty() && !conEnded_) conPending_ = ConsoleLine(pc);
    if (conPending_.empty()) conEnded_ = false;  // the end was read: the next read types again
    bytes = conPending_.substr(0, r.cx);
    conPending_.erase(0, bytes.size());
  }
  for (uint16_t i = 0; i < bytes.size(); ++i) pc.Poke(r.ds, uint16_t(r.dx + i), uint8_t(bytes[i]));
  r.ax = uint16_t(bytes.size());
  Ok(r);
}

void SimFs::DeviceWrite(SimPc& pc, OpenFile& f, Regs& r) {
  std::string bytes;
  for (uint16_t i = 0; i < r.cx; ++i) bytes += char(pc.Peek(r.ds, uint16_t(r.dx + i)));
  if (f.device == "CON") {
    WriteConsole(pc, bytes);
  } else if (f.device != "NUL") {
    deviceOutput[f.device] += bytes;
  }
  r.ax = r.cx;
  Ok(r);
}

bool SimFs::FindDevice(SimPc& pc, const std::string& last, Regs& r) {
  std::string device = DeviceNamed(last);
  if (device.empty() || last.find_first_of("*?") != std::string::npos) return false;
  uint16_t seg = dta_.seg, off = dta_.off;
  // No search stands behind it: a find-next after it finds nothing.
  pc.Poke(seg, off, 0);
  pc.Poke(seg, uint16_t(off + dta::kAttribute), kDeviceAttribute);
  pc.PokeW(seg, uint16_t(off + dta::kTime), kStampTime);
  pc.PokeW(seg, uint16_t(off + dta::kDate), kStampDate);
  pc.PokeW(seg, uint16_t(off + dta::kSize), 0);
  pc.PokeW(seg, uint16_t(off + dta::kSize + 2), 0);
  std::string shown = last.substr(0, last.find('.'));
  for (char& c : shown) c = fsname::Upper(c);
  WriteZ(pc, seg, uint16_t(off + dta::kName), shown, dta::kNameBytes);
  Ok(r);
  return true;
}

}  // namespace sim
