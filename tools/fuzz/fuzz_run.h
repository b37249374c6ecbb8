// Runs one scenario on a fresh simulated PC and judges the run: the checks
// a fuzz input must pass.
#pragma once

#include <string>

#include "tools/fuzz/scenario.h"

namespace fuzz {

// How long a program may poll the keyboard with nothing to come: short, so
// that a run waiting for input the script does not have ends soon.
constexpr uint32_t kPollLimitMs = 2000;
// What one scripted key or mouse event may cost a correct run on top of
// the command's own time: a key refused with the error tone (200 ms), a
// button read with its pause (200 ms), with room to spare.
constexpr uint32_t kPerEventMs = 1000;

struct Verdict {
  bool usable = true;   // false: a start state the model cannot hold; nothing ran
  std::string fault;    // what went wrong, or empty
  std::string command;  // the program and its command word, for the report
  std::string screen;   // the screen's text at the end, for `fuzzcase screen`
  std::string stopped;  // a shell's run: why the shell stopped it, or empty
};

// A fault is any of: a stray far access (see sim::SimPc::Run); a run the
// model had to stop for anything but input the script does not have (a
// service it does not model, or the run's virtual-time bound: the
// command's longest correct run, the script, what its events may cost and
// the poll limit); an exit code the command cannot give; the Ctrl-Break
// vector not given back; a change of the master environment other than
// the command's own variable; and a machine the batch file cannot go on
// with (a graphics mode, the cursor off the screen, the type-ahead ring's
// pointers off it, the speaker on).
// A run of the shell (IsShellRun) is judged as shell_run.h says.
Verdict RunScenario(const Scenario& s);
// The same with `entry` standing in for the program named (its facts and
// its name are those of `program`).
Verdict RunScenarioWith(const Scenario& s, const std::string& program, void (*entry)());

}  // namespace fuzz
