// The time of day and today's date as English texts, and the clock
// display that CLOCK keeps up to date in the top right corner.
#pragma once

#include <stdint.h>

#include "base/text.h"

// Where ShowTime writes and in which colours; one set a run.
struct ClockSettings {
  uint8_t column, row;  // from 1
  uint8_t foreground, background;
};
extern ClockSettings ClockDisplay;

// Column 67 of row 1, white on black.
void ClockStart();

// "0:05:09 a.m.", "12:00:00 p.m.", " 1:15:20 p.m.": hours 13 to 23 as 1
// to 11 with a blank before a single digit, 12 as it is, midnight as 0.
Text TimeText();
// "Wednesday January 1, 1997".
Text DateText();
// TimeText at the clock position by direct write. Only the new text's
// characters are written: at midnight, when the text shrinks from 13
// characters to 12, the old text's last one stays.
void ShowTime();
