// The programs the host build can run on the simulated PC, by name.
#pragma once

#include <functional>
#include <string>

namespace tlvrun {

// The program's entry, or an empty function for an unknown name.
std::function<void()> ProgramByName(const std::string& name);

}  // namespace tlvrun
