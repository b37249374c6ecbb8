// Programs found as DOS finds them, the tools drive, and the helpers run
// through DOS handles: redirection and pipes reach them as they reach a
// DOS program.
#include <gtest/gtest.h>

#include "platform/sim/sim_fs.h"
#include "tests/shell_fixture.h"
#include "tools/batch/key_script.h"
#include "tools/batch/program_search.h"
#include "tools/batch/shell.h"

namespace {

using Lines = std::vector<std::string>;

class ProgramSearchTest : public ShellTest {
 protected:
  ProgramSearchTest() {
    sim::DosSetup dos;
    dos.masterVars = {"COMSPEC=C:\\COMMAND.COM", "PATH=C:\\DOS;C:\\BIN\\;Z:\\"};
    pc.SetupDos(dos);
    sim::SimFs& fs = pc.Fs();
    for (const char* f : {"C:\\HERE.BAT", "C:\\HERE.EXE", "C:\\DOS\\HERE.COM", "C:\\DOS\\TWO.EXE", "C:\\DOS\\TWO.BAT",
                          "C:\\BIN\\TWO.COM", "C:\\BIN\\LAST.BAT", "C:\\DOS\\FIND.EXE", "C:\\DOS\\EDIT.COM"}) {
      fs.AddFile(f, 2);
    }
    fs.AddDirectory("C:\\DOS\\DIR.COM");
    pc.SetCursor(0, 0);
  }
  // The batch lines after an @ECHO OFF.
  batch::Outcome Run(const std::string& text) { return ShellTest::Run("@ECHO OFF\n" + text); }
};

TEST_F(ProgramSearchTest, CurrentFolderThenPathComBeforeExeBeforeBat) {
  batch::Shell shell(pc, batch::Limits{});  // makes the tools drive
  batch::DosCalls dos(pc);
  const struct {
    const char* word;
    const char* path;  // "" for none
  } kCases[] = {
      {"HERE", "HERE.EXE"},                  // the current folder first, .EXE before .BAT
      {"here.bat", "HERE.BAT"},              // an extension as given
      {"HERE.COM", "C:\\DOS\\HERE.COM"},     // then along PATH
      {"TWO", "C:\\DOS\\TWO.EXE"},           // the first folder of PATH that has one
      {"LAST", "C:\\BIN\\LAST.BAT"},         // a folder given with its backslash
      {"TLVSCR", "Z:\\TLVSCR.COM"},          // the tools drive
      {"CHOICE", "Z:\\CHOICE.COM"},
      {"SORT", "Z:\\SORT.EXE"},
      {"FIND", "C:\\DOS\\FIND.EXE"},         // an installation's own comes first
      {"C:\\BIN\\TWO", "C:\\BIN\\TWO.COM"},  // a folder named: only there
      {"C:\\BIN\\HERE", ""},
      {"\\DOS\\TWO.BAT", "\\DOS\\TWO.BAT"},
      {"Z:TLVFILE", "Z:TLVFILE.COM"},
      {"TWO.TXT", ""},
      {"DIR", ""},  // a folder DIR.COM is no program
      {"NUL", ""},
      {"T*", ""},
      {"NOWHERE", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(batch::SearchProgram(dos, c.word).path, c.path);
  }
}

TEST_F(ProgramSearchTest, WhatRunsAndWhatCannot) {
  pc.Fs().AddFileBytes("C:\\BIN\\LAST.BAT", "ECHO last %1\r\n");
  batch::Outcome o = Run("TLVSYS UPPER one\nECHO %UPPER%\nC:\\DOS\\EDIT\nECHO goes on\nNOWHERE\nLAST two\nECHO never\n");
  EXPECT_EQ(o.stopped, "");
  EXPECT_EQ(Rows(), (Lines{"ONE", "goes on", "Bad command or file name", "last two"}));
  EXPECT_EQ(notes, (Lines{"C:\\DOS\\EDIT.COM is a DOS program tlvbatch cannot run; the batch file goes on without it"}));
}

// FIND, SORT and MORE read standard input and write standard output
// through DOS: files, pipes and the devices reach them.
TEST_F(ProgramSearchTest, HelpersOnTheHandles) {
  pc.Fs().AddFileBytes("C:\\NAMES.TXT", "pear\r\napple\r\nfig\r\n");
  batch::Outcome o = Run("SORT < NAMES.TXT > SORTED.TXT\nFIND \"p\" < NAMES.TXT\nIF ERRORLEVEL 1 ECHO none\n"
                         "ECHO banana | FIND /C \"an\"\nTYPE NAMES.TXT | SORT /R\nSORT /R < NAMES.TXT | FIND /V \"fig\" > NUL\n"
                         "FIND \"x\" < NUL\nIF ERRORLEVEL 1 ECHO none\n");
  EXPECT_EQ(o.stopped, "");
  EXPECT_EQ(pc.Fs().FileBytes("C:\\SORTED.TXT"), "apple\r\nfig\r\npear\r\n");
  EXPECT_EQ(Rows(), (Lines{"pear", "apple", "1", "pear", "fig", "apple", "none"}));
}

TEST_F(ProgramSearchTest, ChoiceTakesItsKeyFromTheKeyboardUnderRedirection) {
  Keys("x n");
  batch::Outcome o = Run("ECHO y | CHOICE /C:YN Go on > NUL\nIF ERRORLEVEL 2 ECHO no\n");
  EXPECT_EQ(o.stopped, "");
  EXPECT_TRUE(keys.Empty());
  EXPECT_EQ(Rows(), (Lines{"no"}));
  EXPECT_EQ(pc.beeps, 1);  // the wrong key's tone, heard though the output goes to NUL
}

TEST_F(ProgramSearchTest, MoreReadsTheConsoleWhenNothingIsRedirected) {
  Keys("a b Enter c Ctrl-Z");
  Run("MORE\n");
  EXPECT_EQ(Rows(), (Lines{"ab", "c^Z", "ab", "c"}));
}

}  // namespace

namespace {

// CHOICE /T counts on the PC's clock while it polls the keyboard BIOS: with
// no key its default comes after the seconds given; a key before then wins.
TEST_F(ProgramSearchTest, ChoiceTimesOutOnThePcsClock) {
  uint64_t before = pc.UptimeUs();
  batch::Outcome o = Run("CHOICE /C:YN /T:N,3 Go on\nIF ERRORLEVEL 2 ECHO default\n");
  EXPECT_EQ(o.stopped, "");
  EXPECT_GE(pc.UptimeUs() - before, 3000000u);
  EXPECT_LT(pc.UptimeUs() - before, 3500000u);
  EXPECT_EQ(Rows(), (Lines{"Go on [Y,N]?N", "default"}));
  Keys("y");
  pc.FillScreen(' ', 7);
  pc.SetCursor(0, 0);
  o = Run("CHOICE /C:YN /T:N,3 /N\nIF ERRORLEVEL 2 ECHO default\nIF NOT ERRORLEVEL 2 ECHO yes\n");
  EXPECT_EQ(Rows(), (Lines{"Y", "yes"}));
}

}  // namespace
