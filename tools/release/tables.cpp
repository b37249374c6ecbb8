// tlvtables: prints the command rows of every program, as the programs
// run them, one row a line with tab-separated fields:
//   program, command word, listing line, syntax line, least and most words
//   after the command word ("any" for no limit), and "built" or "to do".
// The release's README is made from these rows.
#include <iostream>
#include <string>

#include "common/message.h"
#include "common/program.h"
#include "tools/harness/programs.h"

namespace {

// A table's text as the program writes it, its phrases spelled out.
std::string Spelled(const char* text) {
  Text t = SpelledOut(text);
  return std::string(t.ch, t.len);
}

}  // namespace

int main() {
  for (const harness::Program& p : harness::Programs()) {
    const ::Program& table = p.table();
    for (uint8_t i = 0; i < table.commandCount; ++i) {
      const Command& row = table.commands[i];
      std::string listing = Spelled(row.listing);
      std::cout << p.name << '\t' << listing.substr(0, listing.find(' ')) << '\t' << listing << '\t'
                << (row.syntax != nullptr ? Spelled(row.syntax) : listing) << '\t' << int(row.minWords) << '\t'
                << (row.maxWords == kAnyWords ? std::string("any") : std::to_string(row.maxWords)) << '\t'
                << (row.handler != nullptr ? "built" : "to do") << '\n';
    }
  }
  return 0;
}
