// The command line of a host tool (tlvrun, tlvbatch): options first, each
// "--name" alone or followed by its value, then the words the tool runs.
// Both tools read theirs through ReadOptions and print their option list
// with OptionList from the same rows, so an option's name, its check and
// its line of help stay together, and an option both tools have is one
// row they share.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sim/sim_pc.h"

namespace harness {

struct Option {
  const char* name;   // "--date"
  const char* value;  // the value's name in the list ("Y-M-D"); nullptr for a flag
  const char* help;   // its text in the list; a '\n' starts a line under it
  // Takes the value (empty for a flag); gives why it is refused, or "".
  std::function<std::string(const std::string& value)> take;
  bool emptyValue = false;  // "" is a value (an empty key list), not a missing one
};

// Reads the options at the front of `args`, up to the first word that does
// not begin with "--"; `next` is then that word's index. --help is every
// tool's own: it sets `help` and ends the reading. Gives why the command
// line is refused, or "".
std::string ReadOptions(const std::vector<std::string>& args, const std::vector<Option>& options, bool& help,
                        size_t& next);

// The rows as --help lists them, --help's own line last.
std::string OptionList(const std::vector<Option>& options);

// Rows kept as given or set by their presence.
Option FlagOption(const char* name, const char* help, bool& flag);
Option TextOption(const char* name, const char* value, const char* help, std::string& text);

// The rows both tools have: the same name, value and check in each.
// `given`, when not null, tells that the option was on the line.
Option DateOption(const char* help, int& year, int& month, int& day, bool* given = nullptr);
Option TimeOption(const char* help, int& hours, int& minutes, int& seconds, bool* given = nullptr);
Option AdapterOption(sim::Adapter& adapter);
// --drive L=DIR, repeatable: the letter upper-cased; whether the model has
// such a letter and folder is the model's to say.
Option DriveOption(const char* help, std::vector<std::pair<char, std::string>>& drives);
// --env-bytes N, from `least` to the most DOS keeps.
Option EnvBytesOption(const char* help, int least, int& bytes);

// The files both tools write after a run (run_files.h has their forms).
enum class Output { kText, kAnsi, kPost, kEnvOut, kResult };
Option OutputOption(Output which, std::string& path);

}  // namespace harness
