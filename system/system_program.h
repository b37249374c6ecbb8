// TLVSYS: the system program.
#pragma once

[[noreturn]] void SystemProgram();

// The table the program runs, for the host's documentation tools.
struct Program;
const Program& SystemProgramTable();
