// Runs of TLVSCR command lines on a fresh simulated PC, and the check
// every refused command line must pass.
#pragma once

#include <string>

#include "tests/sim_fixture.h"

class ScreenTest : public SimTest {
 protected:
  explicit ScreenTest(sim::Adapter adapter = sim::Adapter::Vga, int rows = 25) : SimTest(adapter, rows) {}

  // Runs one command line; it must end through DOS with exit code 0.
  void Run(const std::string& tail);

  // From the top left of a blank screen in a colour of its own, the command
  // line must print `printed` (rows split at '\n', wrapped after column 80)
  // in that colour, leave the cursor at the start of the next row, sound
  // nothing and change no other cell.
  void ExpectOnlyMessage(const std::string& tail, const std::string& printed);
};

struct MessageCase {
  const char* tail;
  const char* printed;
};
