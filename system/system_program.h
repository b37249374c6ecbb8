// TLVSYS: the system program.
#pragma once

[[noreturn]] void SystemProgram();
