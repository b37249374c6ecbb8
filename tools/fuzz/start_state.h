// The simulated PC a fuzz scenario starts from: its records applied in a
// fixed order (the machine, DOS, drives and files, then the script).
#pragma once

#include <stdint.h>

#include <functional>
#include <memory>

#include "platform/sim/sim_pc.h"
#include "tools/fuzz/scenario.h"

namespace fuzz {

// The longest pause between two scripted events: a program that polls
// while an event is still to come steps the model's clock in tenths of a
// millisecond, and longer pauses cost real time for nothing.
constexpr uint32_t kMaxEventGapMs = 1000;

struct StartState {
  std::unique_ptr<sim::SimPc> pc;
  uint64_t scriptMs = 0;  // when the last scripted event comes
};

// Records the model refuses (a path that is no DOS name, a drive that is
// not there) are left out; a block too small for its strings is made just
// big enough (full). What cannot be left out or mended throws
// std::invalid_argument.
// `drives`, when given, runs on the new PC before the records apply (the
// shell's run copies its host folder in there).
StartState BuildStartState(const Scenario& s, const std::function<void(sim::SimPc&)>& drives = nullptr);

}  // namespace fuzz
