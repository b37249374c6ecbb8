// The banner and the usage screen shared by the three programs.
#pragma once

#include <stdint.h>

struct Program;

// "NAME   title   Version 3.0   Month year.": every program is at version
// 3.0, and its name is given in capitals.
void ShowBanner(const char* name, const char* title);

// Writes the usage screen in the form parameter 1 chooses and ends the run
// with exit code 0.
[[noreturn]] void ShowUsage(const Program& program);
