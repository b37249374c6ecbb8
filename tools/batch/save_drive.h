// --save-drive: the drive a run left, written to a new host folder, so
// that a test can look at what a batch file made, changed and removed.
#pragma once

#include <string>

#include "platform/sim/sim_fs.h"

namespace batch {

// Whether `dir` can take a saved drive: a folder that does not exist yet
// (its parent must) or one that is empty. Gives an empty text, or why not.
// Checked before the run, so that a run is not lost to a bad target.
std::string SaveTargetProblem(const std::string& dir);

// Writes every folder and file of drive `letter` below `dir` (made when
// missing), names as DOS shows them. False with the reason on a failure.
bool SaveDrive(sim::SimFs& fs, char letter, const std::string& dir, std::string& why);

}  // namespace batch
