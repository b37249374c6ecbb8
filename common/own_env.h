// The program's own environment: the copy of its parent's strings that DOS
// hands every program it starts.
#pragma once

#include "base/text.h"

// The value of the first string that starts with `name` (capitals, as SET
// stores names) and "="; false when there is none, or when the value is
// longer than a text holds.
bool OwnEnvValue(const char* name, Text& value);
