// A fresh simulated PC for every test, and ways to run core code on it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/sim/sim_pc.h"

class SimTest : public ::testing::Test {
 protected:
  explicit SimTest(sim::Adapter adapter = sim::Adapter::Vga, int rows = 25) : pc(adapter, rows) {
    pc.SetDate(2026, 12, 20);
  }

  // Runs `body` inside a run of the model after the programs' start-up;
  // the run ends with exit code 0 unless the body ends it.
  sim::RunResult RunCore(const std::function<void()>& body, const std::string& tail = "");
  // Runs a program of the registry (tools/harness/programs.h) by name.
  sim::RunResult RunProgram(const std::string& name, const std::string& tail);
  sim::RunResult RunScreenProgram(const std::string& tail) { return RunProgram("TLVSCR", tail); }

  // Row r (from 1) of the screen, right blanks trimmed.
  std::string Row(int r) const;
  // The value NAME has in the master environment, or "(unset)".
  std::string Var(const std::string& name) const;

  sim::SimPc pc;
};
