// TLVFILE: the file program.
#pragma once

[[noreturn]] void FileProgram();

// The table the program runs, for the host's documentation tools.
struct Program;
const Program& FileProgramTable();
