// Steps 3 and 4 of reading a command line (line_reader.h): the text splits
// at | into the commands of a chain, and each command's < > >> and the
// word after each come out of its text, as DOS's shell reads them.
#pragma once

#include <string>
#include <vector>

namespace batch {

// One command of a chain: its text without its redirections (the blanks
// before a `>` stay, as DOS keeps them), and the files its handles 0 and 1
// are to go to; empty for none. The last of several `<` or `>` counts.
struct Redirected {
  std::string text;
  std::string in, out;
  bool append = false;  // `>>`
};

// The commands of `text` in order; false for a `<` `>` or `>>` with no
// word after it, and for an empty command in a chain of two or more.
bool ReadChain(const std::string& text, std::vector<Redirected>& chain);

}  // namespace batch
