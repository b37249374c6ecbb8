// TLVSCR: the screen program.
#pragma once

[[noreturn]] void ScreenProgram();

struct Program;
// The table the dispatcher walks, for tests that go through every row.
const Program& ScreenProgramTable();
