// The shapes of the fuzz input's records, shared by the byte form
// (scenario.cpp) and the readable form (scenario_text.cpp).
#pragma once

#include <stdint.h>

#include "tools/fuzz/scenario.h"

namespace fuzz {

enum class Field : uint8_t { kNone, kU8, kX8, kS8, kLetter, kU16, kX16, kU32, kDelay };

struct Shape {
  const char* word;
  Field fields[3];
  uint8_t textLength;  // bytes of the text's length; 0: no text
};

// In tag order; see the Tag enum for what each record means.
extern const Shape kShapes[kTagCount];

// Bytes a field takes in the byte form.
int Width(Field f);

}  // namespace fuzz
