// Snapshots in the real-DOS test helper's format: taking one of the
// simulated PC, and starting the model from one taken under DOS.
#pragma once

#include <stdint.h>

#include <vector>

#include "platform/sim/sim_pc.h"

namespace harness {

std::vector<uint8_t> TakeSnapshot(sim::SimPc& pc);
// Screen, cursor position and shape, video mode and keyboard flags; a
// snapshot the model cannot take on throws std::invalid_argument.
void LoadSnapshot(sim::SimPc& pc, const std::vector<uint8_t>& snap);

}  // namespace harness
