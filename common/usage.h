// The banner and the usage screen shared by the three programs.
#pragma once

#include <stdint.h>

void ShowBanner(const char* name, const char* title, const char* version);

struct UsageScreen {
  const char* bannerName;
  const char* title;
  const char* version;
  const char* heading;         // "  Usage:  ... command"
  const char* const* listing;  // the full listing, line by line
  uint8_t listingLines;
  const char* const* shortRows;  // null: one form only, no paging prompt
  uint8_t shortLines;
};

// Writes the usage screen in the form parameter 1 chooses and ends the run
// with exit code 0.
[[noreturn]] void ShowUsage(const UsageScreen& screen);
