// tlvbatch's command line: what each option asks of the run.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/sim/sim_pc.h"
#include "tools/batch/expectations.h"
#include "tools/harness/screen_png.h"
#include "tools/shell_helpers/batch_encoding.h"

namespace batch {

struct Options {
  bool help = false, headless = false, screens = false, noMouse = false, printKeys = false;
  // Drive C: is the batch file's folder: written back there after the run
  // with --write, saved to a new folder with --save-drive.
  bool write = false;
  std::string saveDrive;
  uint32_t maxDriveMiB = 32;
  std::string keys, keysFile, text, ansi, png, cells, post, font = harness::kDefaultFont, envOut, result;
  std::vector<std::string> sets;
  std::vector<std::pair<char, std::string>> drives;
  int envBytes = 1024;
  bool dateGiven = false, timeGiven = false;
  int year = 2026, month = 12, day = 20, hours = 12, minutes = 0, seconds = 0;
  sim::Adapter adapter = sim::Adapter::Vga;
  long maxLines = 100000;
  Expectations expect;
  helpers::Encoding encoding = helpers::Encoding::kAuto;
  // Empty: the shell at its prompt, lines typed (or from --keys).
  std::string batch;
  std::vector<std::string> parameters;
};

// The option list, as --help shows it.
std::string Usage();

// Reads the words after tlvbatch's own name into `options`. Gives an empty
// text, or why the command line is refused.
std::string ParseOptions(const std::vector<std::string>& args, Options& options);

}  // namespace batch
