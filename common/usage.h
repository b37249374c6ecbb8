// The banner and the usage screen shared by the three programs.
#pragma once

#include <stdint.h>

struct Program;

void ShowBanner(const char* name, const char* title, const char* version);

// Writes the usage screen in the form parameter 1 chooses and ends the run
// with exit code 0.
[[noreturn]] void ShowUsage(const Program& program);
