#include "tools/batch/dos_calls.h"

#include "platform/pc.h"

namespace batch {

namespace {

// The shell's own memory is the block behind its prefix: the prefix's
// second half is its transfer area, and past the prefix lie a path name
// and a read buffer.
constexpr uint16_t kTransferArea = 0x80;
constexpr uint16_t kNameArea = 0x100;
constexpr uint16_t kNameRoom = 128;
constexpr uint16_t kBufferArea = kNameArea + kNameRoom;
constexpr uint16_t kBufferBytes = 512;
// A batch file larger than this is not one.
constexpr size_t kMaxFileBytes = 1 << 20;

constexpr uint8_t kNormalFiles = 0x00;

}  // namespace

Regs DosCalls::Dos(uint16_t ax) {
  Regs r{};
  r.ax = ax;
  r.ds = pc_.ShellPsp();
  r.es = pc_.ShellPsp();
  r.flags = kFlagCarry;
  return r;
}

void DosCalls::Write(const std::string& text) {
  for (unsigned char c : text) {
    int copies = 1;
    if (c == '\t') {
      copies = 8 - pc_.CursorColumn() % 8;
      c = ' ';
    }
    for (int i = 0; i < copies; ++i) {
      Regs r{};
      r.ah = 0x0E;
      r.al = c;
      r.bl = 0x07;
      pc_.Interrupt(0x10, r);
    }
  }
}

uint16_t DosCalls::ReadKey() {
  Regs r{};
  r.ah = 0x00;
  pc_.Interrupt(0x16, r);
  return r.ax;
}

void DosCalls::ClearScreen() {
  Regs r{};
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

std::string DosCalls::Variable(const std::string& name) const {
  for (const std::string& s : pc_.MasterVars()) {
    if (s.size() > name.size() && s[name.size()] == '=' && s.compare(0, name.size(), name) == 0) {
      return s.substr(name.size() + 1);
    }
  }
  return "";
}

bool DosCalls::SetVariable(const std::string& name, const std::string& value) {
  std::vector<std::string> kept;
  for (const std::string& s : pc_.MasterVars()) {
    bool same = s.size() > name.size() && s[name.size()] == '=' && s.compare(0, name.size(), name) == 0;
    if (!same) kept.push_back(s);
  }
  if (!value.empty()) kept.push_back(name + "=" + value);
  size_t bytes = 1;  // the zero that ends the list
  for (const std::string& s : kept) bytes += s.size() + 1;
  if (bytes > pc_.MasterEnvBytes()) return false;
  uint16_t seg = pc_.MasterEnvSeg();
  uint16_t at = 0;
  for (const std::string& s : kept) {
    for (char c : s) pc_.Poke(seg, at++, uint8_t(c));
    pc_.Poke(seg, at++, 0);
  }
  while (at < pc_.MasterEnvBytes()) pc_.Poke(seg, at++, 0);
  return true;
}

bool DosCalls::PutName(const std::string& name) {
  if (name.size() + 1 > kNameRoom) return false;
  for (size_t i = 0; i < name.size(); ++i) pc_.Poke(pc_.ShellPsp(), uint16_t(kNameArea + i), uint8_t(name[i]));
  pc_.Poke(pc_.ShellPsp(), uint16_t(kNameArea + name.size()), 0);
  return true;
}

bool DosCalls::Exists(const std::string& pattern) {
  if (!PutName(pattern)) return false;
  Regs dta = Dos(0x1A00);
  dta.dx = kTransferArea;
  pc_.Interrupt(0x21, dta);
  Regs find = Dos(0x4E00);
  find.cx = kNormalFiles;
  find.dx = kNameArea;
  pc_.Interrupt(0x21, find);
  return !(find.flags & kFlagCarry);
}

bool DosCalls::ReadFile(const std::string& name, std::string& bytes) {
  if (!PutName(name)) return false;
  Regs open = Dos(0x3D00);
  open.dx = kNameArea;
  pc_.Interrupt(0x21, open);
  if (open.flags & kFlagCarry) return false;
  uint16_t handle = open.ax;
  bytes.clear();
  bool ok = true;
  while (true) {
    Regs read = Dos(0x3F00);
    read.bx = handle;
    read.cx = kBufferBytes;
    read.dx = kBufferArea;
    pc_.Interrupt(0x21, read);
    if (read.flags & kFlagCarry) {
      ok = false;
      break;
    }
    for (uint16_t i = 0; i < read.ax; ++i) bytes += char(pc_.Peek(pc_.ShellPsp(), uint16_t(kBufferArea + i)));
    if (read.ax < kBufferBytes) break;
    if (bytes.size() > kMaxFileBytes) {
      ok = false;
      break;
    }
  }
  Regs close = Dos(0x3E00);
  close.bx = handle;
  pc_.Interrupt(0x21, close);
  return ok;
}

char DosCalls::CurrentDrive() {
  Regs r = Dos(0x1900);
  pc_.Interrupt(0x21, r);
  return char('A' + r.al);
}

std::string DosCalls::DirectoryOf(char drive) {
  Regs r = Dos(0x4700);
  r.dl = uint8_t(drive - 'A' + 1);
  r.si = kNameArea;
  pc_.Interrupt(0x21, r);
  if (r.flags & kFlagCarry) return "";
  std::string dir;
  for (uint16_t i = 0; i < kNameRoom; ++i) {
    char c = char(pc_.Peek(pc_.ShellPsp(), uint16_t(kNameArea + i)));
    if (c == 0) break;
    dir += c;
  }
  return std::string(1, drive) + ":\\" + dir;
}

}  // namespace batch
