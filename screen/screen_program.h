// TLVSCR: the screen program.
#pragma once

[[noreturn]] void ScreenProgram();

// The table the program runs, for the host's documentation tools.
struct Program;
const Program& ScreenTable();
