// The parts of a path text. Only `\` and `:` end a directory part here;
// `/` is an ordinary character, whatever DOS itself makes of it.
#pragma once

#include <stdint.h>

#include "base/text.h"

// A part of the path: `length` characters from `from` (counted from 0).
struct PathPart {
  uint8_t from;
  uint8_t length;
};

// The drive letter, or nothing.
PathPart PathDrive(const Text& path);
// The directory part (cut to 67 characters) without its drive and without
// a trailing backslash unless that is all there is; or nothing.
PathPart PathDirectory(const Text& path);
// Up to three characters after the first dot of the last element, a lone
// dot, or nothing.
PathPart PathExtension(const Text& path);
