// Files, directories and drives through DOS (int 21h), one request each.
// Every request gives true when DOS reports success (carry clear).
#pragma once

#include <stdint.h>

#include "base/text.h"
#include "platform/platform.h"

// Access modes of 3Dh.
enum : uint8_t { kOpenRead = 0, kOpenReadWrite = 2 };
// Where 42h counts from.
enum : uint8_t { kSeekStart = 0, kSeekHere = 1, kSeekEnd = 2 };

// 3Ch: a new empty file (an old one of that name is emptied), open for
// reading and writing.
bool DosCreate(const Text& name, uint16_t& handle);
// 3Dh: open in an access mode; reading and writing fails for a read-only
// file and a directory.
bool DosOpen(const Text& name, uint8_t mode, uint16_t& handle);
inline bool DosOpenRead(const Text& name, uint16_t& handle) { return DosOpen(name, kOpenRead, handle); }
// 3Fh and 40h: `done` is the count DOS moved, which is less than asked at
// the end of a file or on a full disk.
bool DosRead(uint16_t handle, FarPtr to, uint16_t count, uint16_t& done);
bool DosWrite(uint16_t handle, FarPtr from, uint16_t count, uint16_t& done);
// 42h: the file pointer moved `offset` bytes from where `from` says;
// `position` is where it lands, from the start.
bool DosSeek(uint16_t handle, uint8_t from, int32_t offset, uint32_t& position);
// 3Eh.
bool DosClose(uint16_t handle);
// 41h.
bool DosDelete(const Text& name);
// 56h: within one drive.
bool DosRename(const Text& from, const Text& to);
// 43h/00h: the attribute bits of a file or directory.
bool DosGetAttributes(const Text& name, uint16_t& attributes);

// 1Ah, then 4Eh: the first entry the name (wildcards allowed) finds with
// these search attributes, described at `dta` (platform/pc.h: dta::).
// 4Fh: the next one, `dta` holding what the search before left there.
bool DosFindFirst(const Text& name, uint8_t searchAttr, FarPtr dta);
bool DosFindNext(FarPtr dta);
// 4Eh alone: the entry described at the DTA DOS has already, the one it
// gives every program at its start (80h of its prefix) unless it moved.
bool DosFindFirstInPlace(const Text& name, uint8_t searchAttr);

// 19h: the current drive, 0 for A:.
uint8_t DosCurrentDrive();
// 47h: the current directory of a drive (0 the current one, 1 A:) at `to`,
// zero-ended, without drive and leading backslash: at most 64 characters
// and the zero. False for a drive DOS does not know; `to` is then as it
// was.
bool DosCurrentDirectory(uint8_t drive, FarPtr to);
// 36h: true when DOS reports the free space of a drive (0 the current one,
// 1 A:): a drive that exists and is ready.
bool DosDriveAnswers(uint8_t drive);
