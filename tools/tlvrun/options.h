// tlvrun's command line: what each option asks of the run.
#pragma once

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/sim/sim_pc.h"

namespace tlvrun {

// One step of the mouse script: `ms` after the step before, a move by
// columns and rows (`kind` 'b') or a button (0 left, 1 right) pressed ('p')
// or released ('r').
struct MouseStep {
  int ms;
  char kind;
  int a, b;
};

struct Options {
  bool help = false;
  int year = 2026, month = 12, day = 20;
  int hours = 12, minutes = 0, seconds = 0;
  std::vector<uint16_t> keys;
  std::string typed;
  std::vector<MouseStep> mouse;
  bool cursorGiven = false;
  int cursorColumn = 1, cursorRow = 1;  // from 1
  sim::Adapter adapter = sim::Adapter::Vga;
  int rows = 25;
  std::string pre;
  std::string env;
  int envBytes = 0;  // 0: the model's own size
  std::string envBlock;
  bool secondShell = false;
  std::string text, ansi, post, envOut, envBlockOut, result;
  std::vector<std::pair<char, std::string>> drives;  // letter, host folder
  std::string cwd;
  std::string program;
  std::string tail;  // the words after the program, joined by blanks
};

// The option list, as --help shows it.
std::string Usage();

// Reads the words after tlvrun's own name into `options`. Gives an empty
// text, or why the command line is refused; the values are checked against
// what they name here, against each other and the model by the run.
std::string ParseOptions(const std::vector<std::string>& args, Options& options);

}  // namespace tlvrun
