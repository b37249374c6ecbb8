// The programs the host build runs on the simulated PC, by name: the one
// list that tlvrun, the golden screens and the test fixtures go through.
#pragma once

#include <string>
#include <vector>

struct Program;  // common/program.h: a program's command rows and usage texts

namespace harness {

struct Program {
  const char* name;             // as typed on a DOS command line, without .COM
  void (*entry)();              // ends the run through DOS, never returns
  const ::Program& (*table)();  // its command rows, for the documentation
};

// Every program, in the order of the table.
std::vector<Program> Programs();

// The program a command line names: any case, with or without .COM;
// nullptr for a name that is not a program.
const Program* FindProgram(const std::string& name);

}  // namespace harness
