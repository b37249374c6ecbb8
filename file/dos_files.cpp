#include "file/dos_files.h"

#include "base/dos_name.h"
#include "platform/pc.h"
#include "platform/platform.h"

namespace {

// The transfer area holds the ASCIIZ name of a request (at most 255
// characters and the zero), and behind it the DTA of find-first.
constexpr uint16_t kDtaOffset = 256;
constexpr uint8_t kDirectoryBytes = 65;  // what 47h writes at most
constexpr uint8_t kFirstAskedDrive = 3;  // C:
constexpr uint8_t kLastAskedDrive = 27;  // one past Z:, which DOS reports invalid

struct AttributeWord {
  uint8_t bit;
  const char* word;
};

// Tested in this order; directory and volume-label bits give no word.
const AttributeWord kAttributeWords[] = {
    {attr::kArchive, "Archive "},
    {attr::kSystem, "System "},
    {attr::kHidden, "Hidden "},
    {attr::kReadOnly, "ReadOnly "},
};

bool Failed(const Regs& r) { return (r.flags & kFlagCarry) != 0; }

// Copies the name into the transfer area with its zero and points DS:DX
// at it.
void PassName(Regs& r, const Text& name) {
  FarPtr area = NameForDos(name);
  r.ds = area.seg;
  r.dx = area.off;
}

// "C:\DOS\UTIL": the current drive, a backslash and the directory 47h gives
// (without drive and leading backslash).
Text FullCurrentDirectory() {
  Regs r;
  InitRegs(r);
  r.ah = 0x19;
  Interrupt(0x21, r);
  Text full;
  TextClear(full);
  TextAdd(full, char('A' + r.al));
  TextAddZ(full, ":\\");

  FarPtr area = TransferArea();
  FarPokeB(area.seg, area.off, 0);  // the root, should DOS refuse
  InitRegs(r);
  r.ah = 0x47;
  r.dl = 0;
  r.ds = area.seg;
  r.si = area.off;
  Interrupt(0x21, r);
  char directory[kDirectoryBytes];
  FarRead(area, directory, sizeof directory);
  for (uint8_t i = 0; i < sizeof directory && directory[i] != 0; ++i) TextAdd(full, directory[i]);
  return full;
}

bool FindFirst(const Text& name, uint8_t searchAttr) {
  FarPtr area = TransferArea();
  Regs r;
  InitRegs(r);
  r.ah = 0x1A;
  r.ds = area.seg;
  r.dx = uint16_t(area.off + kDtaOffset);
  Interrupt(0x21, r);
  InitRegs(r);
  r.ah = 0x4E;
  r.cx = searchAttr;
  PassName(r, name);
  Interrupt(0x21, r);
  return !Failed(r);
}

}  // namespace

Text CurrentDriveText() { return TextPart(FullCurrentDirectory(), 1, 2); }

Text CurrentDirectoryText() { return TextPart(FullCurrentDirectory(), 3, kTextMax); }

int32_t FileSizeOf(const Text& name) {
  Regs r;
  InitRegs(r);
  r.ax = 0x3D02;  // read and write: a read-only file or a directory fails
  PassName(r, name);
  Interrupt(0x21, r);
  if (Failed(r)) return -1;
  uint16_t handle = r.ax;
  InitRegs(r);
  r.ax = 0x4202;  // to the end, offset CX:DX = 0
  r.bx = handle;
  Interrupt(0x21, r);
  int32_t size = Failed(r) ? -1 : int32_t(uint32_t(r.dx) << 16 | r.ax);
  InitRegs(r);
  r.ah = 0x3E;
  r.bx = handle;
  Interrupt(0x21, r);
  return size;
}

bool FileMatches(const Text& name, uint8_t searchAttr) { return FindFirst(name, searchAttr); }

// The entry found is looked up again in the current directory: its name
// is joined to the current directory by one backslash (the root already
// ends in one), whatever directory the name itself pointed into.
Text FileAttributeWords(const Text& name) {
  Text words;
  TextClear(words);
  if (!FindFirst(name, attr::kAll)) return words;
  FarPtr area = TransferArea();
  char found[dta::kNameBytes];
  FarRead(FarPtr{area.seg, uint16_t(area.off + kDtaOffset + dta::kName)}, found, sizeof found);

  Text path = FullCurrentDirectory();
  if (path.ch[path.len - 1] != '\\') TextAdd(path, '\\');
  for (uint8_t i = 0; i < sizeof found && found[i] != 0; ++i) TextAdd(path, found[i]);
  Regs r;
  InitRegs(r);
  r.ax = 0x4300;
  PassName(r, path);
  Interrupt(0x21, r);
  uint16_t attr = Failed(r) ? 0 : r.cx;
  for (const AttributeWord& w : kAttributeWords) {
    if (attr & w.bit) TextAddZ(words, w.word);
  }
  return words;
}

// Free space of drive after drive from C: until DOS answers AX = FFFFh: an
// invalid drive, or one that is not ready (the critical-error handler fails
// the request). InitRegs leaves every other register of the request zero.
// DOS knows no drive past Z:, so the scan never asks beyond drive 27.
char LastDriveLetter() {
  uint8_t drive = kFirstAskedDrive;
  for (; drive <= kLastAskedDrive; ++drive) {
    Regs r;
    InitRegs(r);
    r.ah = 0x36;
    r.dl = drive;
    Interrupt(0x21, r);
    if (r.ax == 0xFFFF) break;
  }
  return char('A' + drive - 2);  // the drive before the first invalid one
}
