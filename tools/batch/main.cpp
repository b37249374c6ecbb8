// tlvbatch: runs a DOS batch file on the simulated PC; tlvbatch --help
// lists the options.
#include <iostream>
#include <string>
#include <vector>

#include "tools/batch/runner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return batch::RunTlvbatch(args, std::cout, std::cerr);
}
