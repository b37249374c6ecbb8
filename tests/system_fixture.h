// TLVSYS runs on the simulated PC, checked as a batch file would see them.
#pragma once

#include <string>

#include "tests/sim_fixture.h"

class SystemTest : public SimTest {
 protected:
  explicit SystemTest(sim::Adapter adapter = sim::Adapter::Vga, int rows = 25) : SimTest(adapter, rows) {}

  // A run on a blank screen, the cursor top left; the model must not have
  // stopped it.
  sim::RunResult Sys(const std::string& tail) {
    pc.FillScreen(' ', 0x07);
    pc.SetCursor(0, 0);
    return SysHere(tail);
  }
  // A run on the screen as it is.
  sim::RunResult SysHere(const std::string& tail) {
    sim::RunResult r = RunProgram("TLVSYS", tail);
    EXPECT_TRUE(r.failure.empty()) << tail << ": " << r.failure;
    return r;
  }
};
