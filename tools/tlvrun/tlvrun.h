// tlvrun: runs one of the programs on the simulated PC (Usage() in
// options.cpp lists the options).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tlvrun {

// Runs the command line `args` (the words after tlvrun's own name) and
// gives tlvrun's exit code: the program's own, 254 when the model stopped
// the run, 2 for a command line or set-up that cannot run, with its reason
// on `err`. Screens and environments asked for go to `out`.
int RunTlvrun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tlvrun
