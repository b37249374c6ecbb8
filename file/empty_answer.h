// The file program's answer when there is nothing to report.
#pragma once

#include <stdint.h>

#include "base/text.h"

extern const char kEmptyAnswer[];  // "EMPTY"

// Stores the `length` characters at `chars` in capitals, or "EMPTY" for
// none.
void StoreUpperOrEmpty(const char* prefix, const char* chars, uint8_t length);
