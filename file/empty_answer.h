// How the file program stores its answers: in capitals, and "EMPTY" when
// there is nothing to report.
#pragma once

#include <stdint.h>

#include "base/text.h"

extern const char kEmptyAnswer[];  // "EMPTY"

// Stores `value` under `prefix` ("NAME="), put in capitals where it lies.
void StoreUpper(const char* prefix, Text& value);
// Stores the `length` characters at `chars` in capitals, or "EMPTY" for
// none.
void StoreUpperOrEmpty(const char* prefix, const char* chars, uint8_t length);
