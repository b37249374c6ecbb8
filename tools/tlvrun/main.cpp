// tlvrun: runs one of the programs on the simulated PC; tlvrun --help
// lists the options.
#include <iostream>
#include <string>
#include <vector>

#include "tools/tlvrun/tlvrun.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return tlvrun::RunTlvrun(args, std::cout, std::cerr);
}
