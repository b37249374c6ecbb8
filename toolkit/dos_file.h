// Files through DOS handles (int 21h), one request each. Every request
// gives true when DOS reports success (carry clear).
#pragma once

#include <stdint.h>

#include "base/text.h"
#include "platform/platform.h"

// 3Ch: a new empty file (an old one of that name is emptied), open for
// reading and writing.
bool DosCreate(const Text& name, uint16_t& handle);
// 3Dh with mode 0: open for reading.
bool DosOpenRead(const Text& name, uint16_t& handle);
// 3Fh and 40h: `done` is the count DOS moved, which is less than asked at
// the end of a file or on a full disk.
bool DosRead(uint16_t handle, FarPtr to, uint16_t count, uint16_t& done);
bool DosWrite(uint16_t handle, FarPtr from, uint16_t count, uint16_t& done);
// 3Eh.
bool DosClose(uint16_t handle);
// 41h.
bool DosDelete(const Text& name);
// 56h: within one drive.
bool DosRename(const Text& from, const Text& to);
