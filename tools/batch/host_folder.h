// A host folder as a drive of the simulated PC.
#pragma once

#include <string>

#include "platform/sim/sim_fs.h"

namespace batch {

// A name DOS can hold: up to eight characters, a dot and up to three.
bool IsDosName(const std::string& name);

// Copies the files and folders under `dir` with DOS names (8.3, shown in
// capitals) into an in-memory drive `letter`: the programs may write there
// as on any disk, and nothing they write reaches the host. Other names are
// left out. False with the reason when the folder cannot be read or holds
// more than a small disk's worth.
bool CopyHostFolder(sim::SimFs& fs, char letter, const std::string& dir, std::string& why);

}  // namespace batch
