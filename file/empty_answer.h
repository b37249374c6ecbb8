// The file program's answer when there is nothing to report.
#pragma once

#include "base/text.h"

extern const char kEmptyAnswer[];  // "EMPTY"

// The value in capitals, or "EMPTY" for the empty text.
Text UpperOrEmpty(const Text& value);
