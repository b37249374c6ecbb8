// A command word found as DOS's shell finds a program: as given when it
// names a drive or folder, else in the current folder and then in each
// folder of PATH; in each place NAME.COM before NAME.EXE before NAME.BAT
// (a word with an extension only as it is). And the tools drive, where
// the shell keeps the programs it brings, as DOSBox keeps its on Z:.
#pragma once

#include <string>

#include "tools/batch/dos_calls.h"

namespace batch {

enum class ProgramKind { kNone, kCom, kExe, kBat };

struct FoundProgram {
  ProgramKind kind = ProgramKind::kNone;
  std::string path;  // as DOS opens it: "C:\\DOS\\FIND.EXE", "SUB.BAT"
  std::string base;  // the name without folder or extension, upper case
};

FoundProgram SearchProgram(DosCalls& dos, const std::string& word);

// The tools drive's letter, and what it holds: TLVSCR, TLVSYS and TLVFILE
// and the helpers CHOICE, MORE, FIND and SORT under the names a DOS 6
// installation gives them, read only. The files' bytes are a stub that
// ends at once: the shell runs its own program in their place.
constexpr char kToolsDrive = 'Z';
// Makes the drive unless there is a drive of that letter already.
void AddToolsDrive(sim::SimPc& pc, DosCalls& dos);

}  // namespace batch
