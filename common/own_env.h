// The program's own environment: the copy of its parent's strings that DOS
// hands every program it starts.
#pragma once

#include "base/text.h"

// The values of the first strings that start with `first` and with
// `second` (capitals, as SET stores names) and "=", found in one pass: bit
// 0 of the result when `first` is there with a value a text holds, bit 1
// for `second`.
uint8_t OwnEnvValues(const char* first, const char* second, Text& firstValue, Text& secondValue);

// The value of the first string that starts with `name` and "="; false when
// there is none, or when the value is longer than a text holds.
inline bool OwnEnvValue(const char* name, Text& value) { return (OwnEnvValues(name, name, value, value) & 1) != 0; }
