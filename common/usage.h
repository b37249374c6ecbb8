// The banner and the usage screen shared by the three programs.
#pragma once

#include <stdint.h>

struct Program;

// The banner (its text as TLV_BANNER makes it, then "Month year.") and the
// maker's line.
void ShowBanner(const char* banner);

// Writes the usage screen in the form parameter 1 chooses and ends the run
// with exit code 0.
[[noreturn]] void ShowUsage(const Program& program);
