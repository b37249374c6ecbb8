// The parts of a path text. Only `\` and `:` end a directory part here;
// `/` is an ordinary character, whatever DOS itself makes of it.
#pragma once

#include "base/text.h"

// The drive letter in capitals, or the empty text.
Text PathDrive(const Text& path);
// The directory part (cut to 67 characters) without its drive and without
// a trailing backslash unless that is all there is; or the empty text.
Text PathDirectory(const Text& path);
// Up to three characters after the first dot of the last element, a lone
// dot, or the empty text.
Text PathExtension(const Text& path);
