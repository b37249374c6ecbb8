// A fuzz input that runs tlvbatch's shell: the batch file, its parameters,
// a start state of drive C: and a key script, on a fresh simulated PC.
#pragma once

#include <functional>
#include <string>

#include "platform/sim/sim_pc.h"

#include "tools/fuzz/fuzz_run.h"
#include "tools/fuzz/scenario.h"

namespace fuzz {

// Batch lines a run may take: the shell stops the run there. Lower than
// tlvbatch's default so that a loop costs the fuzzer little.
constexpr long kShellLines = 150;
// What one program the batch file starts may take in virtual time; the
// model stops it there.
constexpr uint32_t kShellProgramMs = 60000;

// Drive C: is copied, as tlvbatch copies it, from a host folder of the
// process's own that holds only the batch file (FUZZ.BAT); the records'
// drives and files then apply on top. The input has no way to map a host
// folder as a drive, and the run never writes drive C: back (as --write
// would). A fault is any of: a sanitizer report (the fuzzer's); a run the
// limits did not stop (the shell's line limit, the model's run and poll
// limits), seen as one that takes seconds of real time; a host folder
// that no longer holds just the batch file as it was written; and a
// master environment that parsed as a list of strings before the run and
// no longer does.
Verdict RunShellScenario(const Scenario& s);
// The same with `after` run once the shell is done, before the checks: a
// test's way to break what they look at.
Verdict RunShellScenarioWith(const Scenario& s,
                             const std::function<void(sim::SimPc&, const std::string& hostFolder)>& after);

}  // namespace fuzz
