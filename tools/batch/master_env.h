// The shell's reads and writes of the master environment, on the block in
// the PC's memory itself: a batch loop reads a variable for every %NAME%
// and writes the block for every SET, so neither builds the list of
// strings it does not need. Each gives what sim::EnvBlock gives.
#pragma once

#include <string>

#include "platform/sim/sim_pc.h"

namespace batch {

// The value of the first NAME=... string of the master block (the name
// as given, case and all), "" when there is none: EnvBlock::Read(...).Get.
std::string MasterVariable(const sim::SimPc& pc, const std::string& name);

// Removes NAME=... and, with a value, puts NAME=value at the end, then
// writes the list and zeros up to the block's end: EnvBlock::Set and
// Write. False, the block untouched, when the list would not fit.
bool SetMasterVariable(sim::SimPc& pc, const std::string& name, const std::string& value);

}  // namespace batch
