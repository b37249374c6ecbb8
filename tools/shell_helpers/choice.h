// CHOICE: shows a prompt, waits for one of a set of keys and gives its
// place in the set as the exit code (the batch file's ERRORLEVEL). The
// switches are read apart from the run so that each can be tried alone.
#pragma once

#include <string>
#include <vector>

#include "tools/shell_helpers/helper_io.h"

namespace helpers {

struct ChoiceOptions {
  std::string keys = "YN";     // /C[:]keys
  bool showKeys = true;        // cleared by /N
  bool caseSensitive = false;  // /S
  bool timed = false;          // /T[:]c,nn
  size_t defaultIndex = 0;     // c's place in keys (0 is the first)
  int timeoutSeconds = 0;      // nn, 0 to 99
  std::string text;            // the prompt text, quotes taken off
  bool help = false;           // /?
};

// CHOICE's exit code for an error (a bad switch); Ctrl-C gives 0.
constexpr int kChoiceError = 255;

// Reads CHOICE's words. False with the message lines (CR LF ended) for the
// first thing wrong.
bool ParseChoice(const std::vector<std::string>& args, ChoiceOptions& options, std::string& message);

// The prompt as shown: the text, then the keys as "[Y,N]?" unless /N.
std::string ChoicePrompt(const ChoiceOptions& options);

// Shows the prompt and waits for a key of the set; returns its place
// (1 for the first), 0 on Ctrl-C.
int AskChoice(const ChoiceOptions& options, HelperIo& io);

// The program: reads the words, shows the help or the message, or asks.
int RunChoice(const std::vector<std::string>& args, HelperIo& io);

}  // namespace helpers
