// The DOS requests of the file program: the current drive and directory,
// a file's size, find-first, attributes and the run of valid drives.
#pragma once

#include <stdint.h>

#include "base/text.h"

// The drive letter and colon of the current drive, such as "C:".
Text CurrentDriveText();
// The current directory of the current drive with its leading backslash:
// "\" for the root, "\DOS\UTIL" below it.
Text CurrentDirectoryText();
// The size in bytes of a file that opens for reading and writing; -1 when
// the open fails (missing, read-only, a directory, a wildcard name).
int32_t FileSizeOf(const Text& name);
// The attribute words of the entry the name finds, looked up again in the
// current directory; empty when nothing is found or no word applies.
Text FileAttributeWords(const Text& name);
// The last drive of the unbroken run of valid drives from C:.
char LastDriveLetter();
