// tlvbatch: runs a DOS batch file on the simulated PC, live on the
// terminal or headless; Usage() in runner_options.cpp lists its options.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace batch {

// Runs tlvbatch's command line `args` (the words after its own name) and
// gives its exit code: 0 when the batch file ran to its end, 3 when it was
// stopped (why on `err`), 2 for a command line or set-up that cannot run.
// Screens asked for on standard output go to `out`.
int RunTlvbatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace batch
