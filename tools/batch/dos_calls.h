// What the batch interpreter asks of the simulated PC, asked as a DOS shell
// asks it: text through the video BIOS teletype, keys through the keyboard
// BIOS, files through int 21h, and the master environment, which is the
// shell's own block.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "platform/sim/sim_pc.h"

namespace batch {

class DosCalls {
 public:
  explicit DosCalls(sim::SimPc& pc) : pc_(pc) {}

  // Text at the cursor as DOS's console shows it: a tab moves to the next
  // multiple of eight columns; every other byte goes to the teletype.
  void Write(const std::string& text);
  void LineEnd() { Write("\r\n"); }
  // One key from the keyboard BIOS, waiting as long as it takes.
  uint16_t ReadKey();
  // Blank screen in attribute 07h, cursor at the top left.
  void ClearScreen();

  // The strings of the master environment, in block order.
  std::vector<std::string> Environment() const;
  // The value of NAME (already upper-cased), or empty.
  std::string Variable(const std::string& name) const;
  // Sets or (with an empty value) removes NAME; a changed string moves to
  // the end of the block, as DOS's shell does. False when the block has no
  // room, and then nothing changes.
  bool SetVariable(const std::string& name, const std::string& value);

  // True when a file matches `pattern` (wildcards allowed), found as DOS
  // finds it from the current drive and directory.
  bool Exists(const std::string& pattern);
  // A whole file's bytes; false when DOS cannot open or read it.
  bool ReadFile(const std::string& name, std::string& bytes);
  // "C:\" or "C:\DIR\SUB": the current directory of a drive, empty for a
  // drive there is not.
  std::string DirectoryOf(char drive);
  std::string CurrentDirectory() { return DirectoryOf(CurrentDrive()); }
  char CurrentDrive();

 private:
  // Puts a name where DS:DX of the next request points; false when it does
  // not fit the shell's scratch room.
  bool PutName(const std::string& name);
  Regs Dos(uint16_t ax);

  sim::SimPc& pc_;
};

}  // namespace batch
