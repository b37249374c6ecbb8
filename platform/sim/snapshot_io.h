// Snapshots in the real-DOS test helper's format: taking one of the
// simulated PC, and starting the model from one taken under DOS.
#pragma once

#include <stdint.h>

#include <vector>

#include "platform/sim/sim_pc.h"

namespace sim {

std::vector<uint8_t> TakeSnapshot(SimPc& pc);
// Screen, cursor position and shape, video mode and keyboard flags.
void LoadSnapshot(SimPc& pc, const std::vector<uint8_t>& snap);

}  // namespace sim
