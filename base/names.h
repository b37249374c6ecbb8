// Day and month names, each in a ten-byte slot: a length byte and up to
// nine characters.
#pragma once

#include <stdint.h>

#include "base/text.h"

constexpr uint8_t kNameSlot = 10;
extern const char WeekdayNames[7 * kNameSlot + 1];  // 0 = Sunday
extern const char MonthNames[12 * kNameSlot + 1];   // slot 0 = January

Text WeekdayName(uint8_t day);  // 0 to 6
Text MonthName(uint8_t month);  // 1 to 12
