#include "file/dos_files.h"

#include "base/dos_name.h"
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

// Tested in this order; directory and volume-label bits give no word.
const AttributeWord kAttributeWords[] = {
    {attr::kArchive, "Archive "},
    {attr::kSystem, "System "},
    {attr::kHidden, "Hidden "},
    {attr::kReadOnly, "ReadOnly "},
};

// The DTA DOS gives the program at its start, in the second half of its
// prefix: the command tail there was read at start-up, and no request
// of a TLVFILE command moves the DTA.
FarPtr Dta() { return FarPtr{OwnPrefixSegment(), psp::kDefaultDta}; }

// "C:\DOS\UTIL": the current drive, a backslash and the directory 47h gives
// (without drive and leading backslash).
Text FullCurrentDirectory() {
  Text full;
  TextClear(full);
  TextAdd(full, char('A' + DosCurrentDrive()));
  TextAddZ(full, ":\\");

  FarPtr area = TransferArea();
  FarPokeB(area.seg, area.off, 0);  // the root, should DOS refuse
  DosCurrentDirectory(0, area);
  // One byte more than DOS writes, so the text always ends.
  char directory[kDirectoryBytes + 1];
  FarRead(area, directory, kDirectoryBytes);
  directory[kDirectoryBytes] = 0;
  TextAddZ(full, directory);
  return full;
}

}  // namespace

Text CurrentDriveText() { return TextPart(FullCurrentDirectory(), 1, 2); }

Text CurrentDirectoryText() { return TextPart(FullCurrentDirectory(), 3, kTextMax); }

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
// is joined to the current directory by one backslash (the root already
// ends in one), whatever directory the name itself pointed into.
Text FileAttributeWords(const Text& name) {
  Text words;
  TextClear(words);
  FarPtr dta = Dta();
  if (!DosFindFirstInPlace(name, attr::kAll)) return words;
  char found[dta::kNameBytes + 1];
  FarRead(FarPtr{dta.seg, uint16_t(dta.off + dta::kName)}, found, dta::kNameBytes);
  found[dta::kNameBytes] = 0;

  Text path = FullCurrentDirectory();
  if (path.ch[path.len - 1] != '\\') TextAdd(path, '\\');
  TextAddZ(path, found);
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
