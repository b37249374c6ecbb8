// tlvbatch's check mode: what the final state of a run is held against, for
// batch files tested in CI (--expect-screen, --expect-env,
// --expect-errorlevel), and the differences told shortly when it does not
// hold.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/sim/sim_pc.h"

namespace batch {

struct Expectations {
  std::string screenFile;  // the file the screen text came from; empty for none
  std::string screen;      // its text, UTF-8 as --text writes it
  std::vector<std::pair<std::string, std::string>> env;  // NAME upper-cased, VALUE; "" for unset
  int errorLevel = -1;                                    // -1: none asked for

  bool Any() const { return !screenFile.empty() || !env.empty() || errorLevel >= 0; }
};

// The option values, checked as they are read: "" or why the value is
// refused. The screen file is read here, so a missing one refuses the
// command line before anything runs.
std::string ExpectScreen(const std::string& file, Expectations& e);
std::string ExpectEnv(const std::string& nameValue, Expectations& e);
std::string ExpectErrorLevel(const std::string& number, Expectations& e);

// The rows of two screen texts that differ, trailing blanks and rows past
// the last one written counted as blank; a few at most, then how many
// more. Empty when they agree.
std::string ScreenDifferences(const std::string& want, const std::string& got);

// Everything that does not hold after a run: the screen's rows, each
// variable, the errorlevel. Empty when all hold.
std::string Differences(const Expectations& e, sim::SimPc& pc, int errorLevel);

}  // namespace batch
