// Start-up, dispatch and the end of a run: the road every run takes.
//
// A program is its table of command rows and its usage texts. A row names
// the command's handler, the rule for the number of words after the command
// word and the command's lines: the dispatcher finds the row by the first
// word of its listing line, checks the count (printing the syntax line on a
// wrong one), then calls the handler, and the usage screen lists the rows.
#pragma once

#include <stdint.h>

constexpr uint8_t kAnyWords = 0xFF;  // no upper limit on the words

// Packed: a row is 14 bytes instead of 16, and x86 code reads a field
// that is not aligned as it reads any other.
struct __attribute__((packed)) Command {
  void (*handler)();    // null: not built yet, the word shows the usage screen
  const char* listing;  // the full listing's line without its indent; its
                        // first word is the command word
  const char* syntax;   // printed on a wrong count; null: the listing line;
                        // one that starts with a blank follows the listing
                        // (kNoWords for a command without parameters)
  uint8_t minWords;     // words after the command word
  uint8_t maxWords;
};

// The syntax line's end for a command without parameters, after its word;
// the printer commands' lines have no full stop.
extern const char kNoWords[];
extern const char kNoWordsBare[];

// The banner's text before the date: the name in capitals, the title, and
// the version every program is at.
#define TLV_BANNER(name, title) name "   " title "   Version 3.0   "

struct Program {
  const char* banner;   // the banner up to its date, made by TLV_BANNER
  const char* heading;  // "  Usage:  ... command"
  const Command* commands;
  uint8_t commandCount;
  // The "/SHORT" grid: the columns its four command words start in (from
  // 0), then the rows of `commands` whose words fill it, column by column,
  // `shortLines` to a column. Null for a program with one usage form: no
  // usage words, no paging prompt, the whole listing.
  const uint8_t* shortGrid;
  uint8_t shortLines;
};

// Runs the start-up, dispatches parameter 1 and ends the run; never returns.
[[noreturn]] void RunProgram(const Program& program);

// The start-up steps shared by all three programs, in their order.
void ProgramStart();
