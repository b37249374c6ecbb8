#include "file/dos_files.h"

#include "platform/pc.h"
#include "platform/platform.h"
#include "toolkit/dos_file.h"

namespace {

constexpr uint8_t kDirectoryBytes = 65;  // what 47h writes at most
constexpr uint8_t kFirstAskedDrive = 3;  // C:
constexpr uint8_t kLastAskedDrive = 27;  // one past Z:, which DOS reports invalid

struct AttributeWord {
  uint8_t bit;
  const char* word;
};

// Tested in this order; directory and volume-label bits give no word. The
// answer is in capitals, and so are the words.
const AttributeWord kAttributeWords[] = {
    {attr::kArchive, "ARCHIVE "},
    {attr::kSystem, "SYSTEM "},
    {attr::kHidden, "HIDDEN "},
    {attr::kReadOnly, "READONLY "},
};

// The DTA DOS gives the program at its start, in the second half of its
// prefix: the command tail there was read at start-up, and no request
// of a TLVFILE command moves the DTA.
FarPtr Dta() { return FarPtr{OwnPrefixSegment(), psp::kDefaultDta}; }

// "C:" at `to`.
void PutCurrentDrive(char* to) {
  to[0] = char('A' + DosCurrentDrive());
  to[1] = ':';
}

// "\DOS\UTIL" at `to`: a backslash and the directory 47h gives (without
// drive and leading backslash), moved up to its zero. Gives its length.
uint8_t PutCurrentDirectory(char* to) {
  FarPtr area = TransferArea();
  FarPokeB(area.seg, area.off, 0);  // the root, should DOS refuse
  DosCurrentDirectory(0, area);
  uint8_t n = uint8_t(FarFind(area, kDirectoryBytes, 0));
  to[0] = '\\';
  FarRead(area, to + 1, n);
  return uint8_t(n + 1);
}

}  // namespace

Text CurrentDriveText() {
  Text t;
  PutCurrentDrive(t.ch);
  t.len = 2;
  return t;
}

Text CurrentDirectoryText() {
  Text t;
  t.len = PutCurrentDirectory(t.ch);
  return t;
}

int32_t FileSizeOf(const Text& name) {
  uint16_t handle;
  // Reading and writing: a read-only file or a directory fails.
  if (!DosOpen(name, kOpenReadWrite, handle)) return -1;
  uint32_t end;
  int32_t size = DosSeek(handle, kSeekEnd, 0, end) ? int32_t(end) : -1;
  DosClose(handle);
  return size;
}

// The entry found is looked up again in the current directory: its name
// is joined to "C:\DOS" by one backslash (the root already ends in one),
// whatever directory the name itself pointed into.
Text FileAttributeWords(const Text& name) {
  Text words;
  words.len = 0;
  if (!DosFindFirstInPlace(name, attr::kAll)) return words;
  Text path;
  PutCurrentDrive(path.ch);
  uint8_t n = uint8_t(2 + PutCurrentDirectory(path.ch + 2));
  if (path.ch[n - 1] != '\\') path.ch[n++] = '\\';
  FarPtr found = Dta();
  found.off = uint16_t(found.off + dta::kName);
  uint8_t length = uint8_t(FarFind(found, dta::kNameBytes, 0));
  FarRead(found, path.ch + n, length);
  path.len = uint8_t(n + length);
  uint16_t attr;
  if (!DosGetAttributes(path, attr)) attr = 0;
  for (const AttributeWord& w : kAttributeWords) {
    if (attr & w.bit) TextAddZ(words, w.word);
  }
  return words;
}

// Free space of drive after drive from C: until DOS answers AX = FFFFh: an
// invalid drive, or one that is not ready (the critical-error handler fails
// the request). DOS knows no drive past Z:, so the scan never asks beyond
// drive 27.
char LastDriveLetter() {
  uint8_t drive = kFirstAskedDrive;
  while (drive <= kLastAskedDrive && DosDriveAnswers(drive)) ++drive;
  return char('A' + drive - 2);  // the drive before the first invalid one
}
