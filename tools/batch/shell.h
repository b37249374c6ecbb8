// A small DOS command interpreter of the project's own, the shell that runs
// batch files on the simulated PC. It owns the master environment as a
// DOS shell does: its block is the one the programs find and write their
// answers into, and every % reference reads that block.
//
// It understands what batch files around the programs use: @, ECHO (ON,
// OFF, ECHO. and text), REM, SET, %NAME%, %0 to %9, IF [NOT] ERRORLEVEL n,
// IF [NOT] a==b, IF [NOT] EXIST name, GOTO and :labels, CALL, PAUSE, CLS,
// SHIFT, CD, a drive change (C:), EXIT, FOR, PATH, PROMPT, VER, DATE,
// TIME, BREAK, VERIFY, CHCP, LH (shell_flow.cpp, for_command.cpp), COPY,
// DEL, DIR, MD, RD, REN, TYPE, VOL and TRUENAME (file_commands.h), each
// through the simulated DOS's services; a batch file named without
// CALL takes the place of the one running, as under DOS. Programs are
// found as DOS finds them (program_search.h); TLVSCR, TLVSYS and TLVFILE
// and the helpers CHOICE, MORE, FIND and SORT run in-process wherever the
// search finds them, the tools drive Z: holding them all.
// What it prints goes through int 21h to its standard output, DOS's own
// messages ("Bad command or file name" ...) to standard error; both are
// the screen unless a redirection says otherwise.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/sim/sim_pc.h"
#include "tools/batch/dos_calls.h"
#include "tools/shell_helpers/batch_encoding.h"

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
  // The shell at its prompt (interactive.cpp): the PROMPT, a line read
  // through DOS's buffered input, the line run, until EXIT (or until the
  // keys run out, which stops the run).
  Outcome Interactive();
  // How batch files are read (shell_encoding.cpp): their bytes decoded as
  // `encoding` says before they split into lines; `notice` gets the one
  // line about a file that was converted.
  void ReadBatchFilesAs(helpers::Encoding encoding, std::function<void(const std::string&)> notice);

  // A key was read: the line limit counts from here.
  void KeyRead() { linesSinceKey_ = 0; }
  bool EchoOn() const { return echo_; }
  // Told what the model cannot do for the batch file (a DOS program found
  // that only a real DOS runs), for the runner's standard error.
  std::function<void(const std::string&)> onNote;

 private:
  struct BatchFile {
    std::vector<std::string> lines;
    size_t next = 0;
    std::vector<std::string> parameters;  // %0 first
    size_t shift = 0;
  };
  // Runs batch lines until the stack is back to `depth` files (or EXIT,
  // or a stop): the batch file run, or one a FOR or a typed line CALLed.
  void Drive(size_t depth);
  void ExecuteLine(const std::string& raw);
  // A line's chain of commands, each with its redirections
  // (redirection.cpp).
  void RunLine(const std::string& text);
  class HandleSwap;
  std::string PipeFolder();
  uint16_t OpenOutput(const std::string& name, bool append, uint16_t& handle);
  // A line typed at the prompt: no % references, no echo.
  void Typed(const std::string& text);
  std::string Decode(const std::string& name, const std::string& bytes);
  void Command(const std::string& line);
  // Runs `word` as an internal command when it names one (the table of
  // them is in shell_commands.cpp, with this lookup); false when not.
  bool Internal(const std::string& word, const std::string& tail);
  void External(const std::string& word, const std::string& tail, bool call);
  bool StartBatch(const std::string& path, const std::string& word, const std::string& tail, bool call);
  void RunProgram(const std::string& name, void (*entry)(), const std::string& tail);
  std::string Parameter(int n) const;
  std::string Prompt();
  // A line to standard output; DOS's messages to standard error.
  void Say(const std::string& line);
  void SayError(const std::string& line);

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

  // shell_flow.cpp and for_command.cpp
  void For(const std::string& rest);
  void Path(const std::string& rest);
  void PromptCommand(const std::string& rest);
  void Ver(const std::string& rest);
  void DateCommand(const std::string& rest);
  void TimeCommand(const std::string& rest);
  void Break(const std::string& rest);
  void Verify(const std::string& rest);
  void Chcp(const std::string& rest);
  void LoadHigh(const std::string& rest);
  // The texts DATE, TIME, VER and PROMPT's $D $T $V show.
  std::string DateText();
  std::string TimeText(bool twelveHour);
  std::string VersionText();
  // A line the user types, ended as DOS's shell ends it.
  std::string TypedLine();

  sim::SimPc& pc_;
  DosCalls dos_;
  Limits limits_;
  std::vector<BatchFile> stack_;
  bool echo_ = true;
  bool exit_ = false;
  int errorLevel_ = 0;
  long linesSinceKey_ = 0;
  std::string stopped_;
  std::string lastTyped_;  // the template of F1 and F3
  helpers::Encoding encoding_ = helpers::Encoding::kAuto;
  std::function<void(const std::string&)> notice_;
};

}  // namespace batch
