// One fuzz input: a program, a raw command tail, a start state for the
// simulated PC and a script of keys, mouse and Ctrl-Break; or, when it
// holds a batch record (kBatchLine, kBatchBytes, kParam, kPrompt), a run
// of tlvbatch's shell (shell_run.h) on that start state, the program and
// tail then unused. The same
// scenario has a byte form (what the fuzzer mutates) and a readable form
// (what seeds are written in); both go through the table of record shapes
// in scenario.cpp, so they cannot drift apart.
//
// Byte form: program, adapter, rows, the tail's count byte, the tail's
// length (0 to 127) and bytes; then records to the end, each a tag byte
// and its fields, little-endian, with a text behind a length where the
// shape has one. A byte past the end reads as 0, so every input decodes.
// Tags are only ever added at the end of the table: old inputs keep their
// meaning.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace fuzz {

// The kinds of record, in tag order.
enum Tag : uint8_t {
  kMode,          // video mode set at the start (int 10h 00h)
  kCursor,        // column, row from 0
  kShape,         // cursor top and bottom line
  kFill,          // every cell: character, attribute
  kKbdFlags,      // 0040:0017
  kOldKeyboard,   // no 101-key keyboard: int 16h 10h to 12h unanswered
  kNoMouse,       // no mouse driver
  kDate,          // year, month, day (brought into DOS's calendar)
  kTime,          // hours, minutes, seconds
  kMasterVar,     // a string of the master block (the first one replaces the defaults)
  kMasterBytes,   // the master block's size
  kMasterBlock,   // the master block's bytes exactly
  kVersion,       // DOS major, minor
  kEnvFieldZero,  // the DosSetup options, one record each
  kEnvFieldDecoy,
  kOwnerMismatch,
  kNoSelfParent,
  kSecondShell,
  kSecondVar,      // a string of the second shell's copy
  kProgramVar,     // a string of the program's own environment, given outright
  kProgramEnv,     // the program's own environment given, empty unless kProgramVar follows
  kDrive,          // letter, 0 ready or 1 not ready (a drive that exists is emptied)
  kNoDrive,        // letter
  kReady,          // letter, 0 ready or 1 not ready, contents kept
  kCurDrive,       // letter
  kFile,           // size, attribute, full path
  kDir,            // attribute, full path
  kCwd,            // letter, directory with leading backslash
  kKey,            // scan and character word, delay
  kType,           // delay, characters
  kBreak,          // Ctrl-Break, delay
  kMouseTo,        // column, row, delay
  kMouseBy,        // columns, rows (signed), delay
  kButton,         // button, 1 down or 0 up, delay
  kPrinterStatus,  // what int 17h 02h answers in AH
  kLpt1Port,       // 0040:0008, 0 for no printer port
  kDosBreakOn,     // DOS's own Ctrl-C checking on
  kEgaFontRows,    // an EGA whose int 10h 1130h answers the rows shown
  kFileData,       // the bytes of the file the last kFile record made
  // The shell's run: the batch file C:\FUZZ.BAT is the batch records'
  // bytes in order, the shell given its parameters.
  kBatchLine,   // a line of it, CR LF added
  kBatchBytes,  // bytes of it as they are (other line ends, none at the end)
  kParam,       // a parameter of the batch file
  kPrompt,      // the shell starts at its prompt instead, the typed keys its lines
  kTagCount
};

struct Record {
  Tag tag;
  uint32_t v[3];
  std::string text;
  bool operator==(const Record& o) const;
};

struct Scenario {
  uint8_t program = 0;  // index in the program registry (the byte modulo its length)
  uint8_t adapter = 0;  // 0 VGA, 1 EGA, 2 CGA, 3 mono
  uint8_t rows = 0;     // 0: 25, 1: 43, 2: 50 (what the adapter cannot show gives 25)
  uint8_t count = 0;    // the tail's count byte at 80h
  std::string tail;     // the bytes from 81h, at most 127
  std::vector<Record> records;
  bool operator==(const Scenario& o) const;
};

Scenario Decode(const uint8_t* data, size_t size);
std::vector<uint8_t> Encode(const Scenario& s);

// The readable form: one directive a line. `run PROGRAM words` gives the
// tail DOS would make (a blank, the words, CR) with its count; `count N`
// and `tail BYTES` set them outright. `adapter vga|ega|cga|mono` and
// `rows 25|43|50`, then one line per record: its word (as in the table),
// its numbers (decimal or 0x hex; letters for drives; a delay as @ms, 0
// when left out) and its text. In texts and tails \xNN is a byte; any
// other backslash is itself. Blank lines and lines from # on are skipped.
// A run of the shell leaves `run` out (or keeps it, when the unused
// program and tail bytes are not the defaults) and says `bat` for each
// line of its batch file.
// Gives "" or what is wrong, with the line number.
std::string ParseScenario(const std::string& text, Scenario& out);
std::string DescribeScenario(const Scenario& s);

// The readable form of a whole seed file: blocks, each opened by a line
// "[name]". A block that runs a program the registry does not have (yet)
// is skipped: its name goes to `skipped`.
struct NamedScenario {
  std::string name;
  Scenario scenario;
};
std::string ParseSeedFile(const std::string& text, std::vector<NamedScenario>& out, std::vector<std::string>& skipped);

// True when the input is a run of the shell: it holds a batch record.
bool IsShellRun(const Scenario& s);

// The registry's program names, for the readable form.
std::string ProgramName(uint8_t index);

}  // namespace fuzz
