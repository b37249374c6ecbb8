// A small DOS command interpreter of the project's own, the shell that runs
// batch files on the simulated PC. It owns the master environment as a
// DOS shell does: its block is the one the programs find and write their
// answers into, and every % reference reads that block.
//
// It understands what batch files around the programs use: @, ECHO (ON,
// OFF, ECHO. and text), REM, SET, %NAME%, %0 to %9, IF [NOT] ERRORLEVEL n,
// IF [NOT] a==b, IF [NOT] EXIST name, GOTO and :labels, CALL, PAUSE, CLS,
// SHIFT, CD, a drive change (C:) and EXIT; a batch file named without
// CALL takes the place of the one running, as under DOS. TLVSCR, TLVSYS
// and TLVFILE run in-process, with any path and with or without .COM.
// What it prints goes to the screen through the video BIOS, with DOS's own
// messages ("Bad command or file name" ...).
#pragma once

#include <string>
#include <vector>

#include "platform/sim/sim_pc.h"
#include "tools/batch/dos_calls.h"

namespace batch {

struct Limits {
  // Lines run without a key being read: a loop that waits for nobody is
  // stopped here instead of running forever.
  long maxLines = 100000;
  // Batch files CALLed inside one another.
  int maxDepth = 32;
};

struct Outcome {
  int errorLevel = 0;
  // Empty when the batch ran to its end or to EXIT; otherwise why it was
  // stopped (a program the model stopped, keys run out, the line limit).
  std::string stopped;
};

class Shell {
 public:
  explicit Shell(sim::SimPc& pc, Limits limits = Limits{});

  // Runs the batch file `name`, as typed on a DOS command line ("DEMO",
  // "DEMO.BAT", "C:\\DEMO.BAT"), with its parameters.
  Outcome Run(const std::string& name, const std::vector<std::string>& parameters);

  // A key was read: the line limit counts from here.
  void KeyRead() { linesSinceKey_ = 0; }
  bool EchoOn() const { return echo_; }

 private:
  struct BatchFile {
    std::vector<std::string> lines;
    size_t next = 0;
    std::vector<std::string> parameters;  // %0 first
    size_t shift = 0;
  };
  void ExecuteLine(const std::string& raw);
  void Command(const std::string& line);
  // Runs `word` as an internal command when it names one (the table of
  // them is in shell_commands.cpp, with this lookup); false when not.
  bool Internal(const std::string& word, const std::string& tail);
  void External(const std::string& word, const std::string& tail, bool call);
  bool StartBatch(const std::string& word, const std::string& tail, bool call);
  void RunProgram(const std::string& name, void (*entry)(), const std::string& tail);
  std::string Parameter(int n) const;
  std::string Prompt();
  void Say(const std::string& line);

  void Echo(const std::string& rest);
  void Rem(const std::string& rest);
  void Set(const std::string& rest);
  void If(const std::string& rest);
  void Goto(const std::string& rest);
  void Call(const std::string& rest);
  void Pause(const std::string& rest);
  void Cls(const std::string& rest);
  void Shift(const std::string& rest);
  void Cd(const std::string& rest);
  void Exit(const std::string& rest);
  void ChangeDrive(char letter);
  // The file commands (shell_files.cpp, over file_commands.h).
  void Copy(const std::string& rest);
  void Del(const std::string& rest);
  void Dir(const std::string& rest);
  void Md(const std::string& rest);
  void Rd(const std::string& rest);
  void Ren(const std::string& rest);
  void Type(const std::string& rest);
  void Vol(const std::string& rest);
  void TrueName(const std::string& rest);

  sim::SimPc& pc_;
  DosCalls dos_;
  Limits limits_;
  std::vector<BatchFile> stack_;
  bool echo_ = true;
  bool exit_ = false;
  int errorLevel_ = 0;
  long linesSinceKey_ = 0;
  std::string stopped_;
};

}  // namespace batch
