// Today's date and the time of day, as DOS keeps them (int 21h 2Ah, 2Ch).
#pragma once

#include <stdint.h>

struct DosDate {
  uint16_t year;
  uint8_t month;    // 1 to 12
  uint8_t day;      // 1 to 31
  uint8_t weekday;  // 0 = Sunday
};

struct DosTime {
  uint8_t hours;  // 0 to 23
  uint8_t minutes;
  uint8_t seconds;
};

DosDate TodayDate();
// One request, so the three parts always belong together.
DosTime NowTime();
