// The store is a file TLVSCR.SAV in the directory TEMP names, else TMP,
// else the root of the current drive. A new store is written whole to
// TLVSCR.NEW first and only then takes the old one's name, so a full disk
// or a run cut short never leaves half a screen under TLVSCR.SAV. Should a
// run end between the delete and the rename, the complete TLVSCR.NEW is
// there to be found.
#include "screen/screen_store.h"

#include "base/text.h"
#include "common/own_env.h"
#include "platform/pc.h"
#include "platform/platform.h"
#include "toolkit/bios_video.h"
#include "toolkit/console.h"
#include "toolkit/dos_file.h"

namespace {

constexpr uint16_t kScreenBytes = 80 * 25 * 2;
constexpr uint8_t kVersion = 1;
// A directory DOS can still put "\TLVSCR.SAV" behind within its path limit.
constexpr uint8_t kDirectoryMax = 66;

struct Store {
  char signature[6];  // "TLVSCR"
  uint8_t mark;       // 1Ah: TYPE stops after the signature
  uint8_t version;
  uint16_t contentBytes;
  uint16_t reserved;
  uint32_t checksum;  // over the content that follows, as double words
  // The content: the cells, the cursor column and row (from 1) and zeros
  // to an even number of double words.
  uint32_t content[(kScreenBytes + 8) / 4];
};
static_assert(sizeof(Store) == 16 + kScreenBytes + 8, "the store file's layout");
static_assert(sizeof(Store) < kTransferBytes, "a store moves in one request");
constexpr uint16_t kContentBytes = sizeof(Store) - 16;
// The store's first twelve bytes, the same in every store: signature, mark,
// version, the content's size (low byte first) and the reserved word.
constexpr uint8_t kHeaderBytes = 12;
constexpr char kHeader[kHeaderBytes] = {
    'T', 'L', 'V', 'S', 'C', 'R', 0x1A, kVersion, char(kContentBytes & 0xFF), char(kContentBytes >> 8), 0, 0};
static_assert(__builtin_offsetof(Store, checksum) == kHeaderBytes, "the header comes before the checksum");

// The store is made and checked where DOS reads and writes it, in the
// transfer area: a file's contents there need no copy. The area also
// carries the file names of requests, so a store is made only after the
// last name it must outlive.
Store& Buffer() { return *reinterpret_cast<Store*>(TransferBytes()); }

uint8_t* Cells() { return reinterpret_cast<uint8_t*>(Buffer().content); }

// Two running sums, the second over the first, so that words that trade
// places change it too. Each word costs its two additions, six words a
// step: the empty asm keeps the compiler from regrouping them into more.
__attribute__((always_inline)) inline void AddWord(uint32_t w, uint32_t& a, uint32_t& b) {
  a += w;
  b += a;
  asm("" : "+r"(a), "+r"(b));
}

uint32_t Checksum() {
  static_assert(kContentBytes / 4 % 6 == 0, "whole steps of six words");
  uint32_t a = 0, b = 0;
  // Counted up to the end, so that the step's addition also ends the loop.
  const uint32_t* end = Buffer().content + kContentBytes / 4;
  int32_t i = -int32_t(kContentBytes / 4);
  do {
    AddWord(end[i], a, b);
    AddWord(end[i + 1], a, b);
    AddWord(end[i + 2], a, b);
    AddWord(end[i + 3], a, b);
    AddWord(end[i + 4], a, b);
    AddWord(end[i + 5], a, b);
    asm("" : "+r"(i));
  } while ((i += 6) != 0);
  return a ^ ((b << 16) | (b >> 16));
}

// Characters DOS takes in a path: no blank or control character and none
// of its separators and wildcards; a colon only after a drive letter.
bool DosPathChar(uint8_t i, char c) {
  if (uint8_t(c) <= ' ' || c == 0x7F) return false;
  for (const char* bad = "\"*+,;<=>?[]|"; *bad != 0; ++bad) {
    if (c == *bad) return false;
  }
  return c != ':' || i == 1;
}

// A value of TEMP or TMP that can lead a DOS path.
bool StoreDirectory(bool found, const Text& dir) {
  if (!found || dir.len == 0 || dir.len > kDirectoryMax) return false;
  for (uint8_t i = 0; i < dir.len; ++i) {
    if (!DosPathChar(i, dir.ch[i])) return false;
  }
  char first = UpperChar(dir.ch[0]);
  return dir.len < 2 || dir.ch[1] != ':' || (first >= 'A' && first <= 'Z');
}

// The store's path, worked out once a run: "TLVSCR.SAV" in its directory.
// The new store's name differs only in its extension.
Text StorePath() {
  static const char* const kNames[2] = {"TEMP", "TMP"};
  Text dirs[2];
  bool found[2];
  OwnEnvValues(kNames, 2, dirs, found);
  Text path;
  bool temp = StoreDirectory(found[0], dirs[0]);
  if (temp || StoreDirectory(found[1], dirs[1])) {
    path = dirs[temp ? 0 : 1];
    char last = path.ch[path.len - 1];
    if (last != '\\' && last != '/' && last != ':') TextAdd(path, '\\');
  } else {
    TextSetZ(path, "\\");
  }
  TextAddZ(path, "TLVSCR.SAV");
  return path;
}

Text NewStorePath(const Text& kept) {
  Text path = kept;
  path.len = uint8_t(path.len - 3);
  TextAddZ(path, "NEW");
  return path;
}

bool WriteAll(uint16_t handle) {
  uint16_t done;
  return DosWrite(handle, TransferArea(), sizeof(Store), done) && done == sizeof(Store);
}

// The file must hold exactly one store: a byte more is asked for and must
// not come.
bool ReadAll(uint16_t handle) {
  uint16_t done;
  return DosRead(handle, TransferArea(), sizeof(Store) + 1, done) && done == sizeof(Store);
}

// The reserved word is left out of the test.
bool ChecksOut() {
  const char* header = reinterpret_cast<const char*>(&Buffer());
  for (uint8_t i = 0; i < kHeaderBytes - 2; ++i) {
    if (header[i] != kHeader[i]) return false;
  }
  return Buffer().checksum == Checksum();
}

// False when the file cannot be opened; `good` says whether it held a store.
bool LoadFrom(const Text& path, bool& good) {
  uint16_t handle;
  if (!DosOpenRead(path, handle)) return false;
  good = ReadAll(handle) && ChecksOut();
  DosClose(handle);
  return true;
}

FarPtr ScreenCells() { return FarPtr{BiosVideoMode() == 7 ? video::kMonoSeg : video::kColorSeg, 0}; }

}  // namespace

void SaveWholeScreen() {
  Text kept = StorePath();
  Text fresh = NewStorePath(kept);
  uint16_t handle;
  if (!DosCreate(fresh, handle)) return;
  uint8_t* cells = Cells();
  FarRead(ScreenCells(), cells, kScreenBytes);
  cells[kScreenBytes] = CursorColumn();
  cells[kScreenBytes + 1] = CursorRow();
  for (uint16_t i = kScreenBytes + 2; i < kContentBytes; ++i) cells[i] = 0;
  char* header = reinterpret_cast<char*>(&Buffer());
  for (uint8_t i = 0; i < kHeaderBytes; ++i) header[i] = kHeader[i];
  Buffer().checksum = Checksum();
  bool written = WriteAll(handle);
  if (!DosClose(handle) || !written) {
    DosDelete(fresh);
    return;
  }
  DosDelete(kept);  // there may be none yet
  if (!DosRename(fresh, kept)) DosDelete(fresh);
}

void RestoreWholeScreen() {
  bool good = false;
  Text kept = StorePath();
  if (!LoadFrom(kept, good) && !LoadFrom(NewStorePath(kept), good)) return;
  if (!good) return;
  const uint8_t* cells = Cells();
  FarWrite(ScreenCells(), cells, kScreenBytes);
  CursorTo(cells[kScreenBytes], cells[kScreenBytes + 1]);
}
