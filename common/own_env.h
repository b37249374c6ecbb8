// The program's own environment: the copy of its parent's strings that DOS
// hands every program it starts.
#pragma once

#include "base/text.h"

// The value of the first string that starts with `name` (capitals, as SET
// stores names) and "="; false when there is none, or when the value is
// longer than a text holds.
bool OwnEnvValue(const char* name, Text& value);
// The same for each of `count` names (one or two) in one pass over the
// strings: found[i] and values[i] as OwnEnvValue gives them for names[i].
void OwnEnvValues(const char* const* names, uint8_t count, Text* values, bool* found);
