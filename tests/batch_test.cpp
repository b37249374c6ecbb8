// The batch interpreter on the simulated PC: what a batch file sees and
// what the screen shows, construct by construct.
#include <gtest/gtest.h>

#include "platform/sim/sim_fs.h"
#include "tests/shell_fixture.h"
#include "tools/batch/batch_text.h"
#include "tools/batch/key_script.h"
#include "tools/batch/shell.h"

namespace {

class BatchTest : public ShellTest {};

using Lines = std::vector<std::string>;

TEST_F(BatchTest, EchoForms) {
  const struct {
    const char* batch;
    Lines rows;
  } kCases[] = {
      {"@ECHO OFF\nECHO hello world\n", {"hello world"}},
      {"@echo off\necho.\necho.dot\n", {"", "dot"}},
      {"@ECHO OFF\nECHO    three blanks\n", {"   three blanks"}},
      {"@ECHO OFF\nECHO\nECHO ON\nECHO\n", {"ECHO is off", "", "C:\\>ECHO", "ECHO is on"}},
      // With echo on, DOS shows a blank line, the prompt and the line
      // before the line's own output; @ keeps a line quiet.
      {"ECHO hi\n@ECHO quiet\nREM note\n", {"", "C:\\>ECHO hi", "hi", "quiet", "", "C:\\>REM note"}},
      {"@PROMPT=$N$G\nECHO x\n@SET PROMPT=[$P]$G\nECHO y\n", {"", "C>ECHO x", "x", "", "[C:\\]>ECHO y", "y"}},
  };
  for (const auto& c : kCases) {
    pc.FillScreen(' ', 7);
    pc.SetCursor(0, 0);
    pc.SetupDos(sim::DosSetup{});
    Run(c.batch);
    EXPECT_EQ(Rows(), c.rows) << c.batch;
  }
}

TEST_F(BatchTest, PercentReferences) {
  const struct {
    const char* line;
    const char* shown;
  } kCases[] = {
      {"ECHO [%%]", "[%]"},
      {"ECHO [100%]", "[100]"},
      {"ECHO [50% off]", "[50 off]"},
      {"ECHO [%NOPE%]", "[]"},
      {"ECHO [%path%]", "[C:\\DOS]"},
      {"ECHO [%0/%1/%2/%3]", "[T.BAT/one/two/]"},  // not | : that is a pipe
      {"ECHO [%%PATH%%]", "[%PATH%]"},
      {"ECHO [%1%2]", "[onetwo]"},
      {"ECHO [%]", "[]"},
      {"ECHO [x%", "[x"},
  };
  for (const auto& c : kCases) {
    pc.FillScreen(' ', 7);
    pc.SetCursor(0, 0);
    Run(std::string("@ECHO OFF\n") + c.line + "\n", {"one", "two"});
    EXPECT_EQ(Row(1), c.shown) << c.line;
  }
}

TEST_F(BatchTest, ShiftMovesTheParameters) {
  Run("@ECHO OFF\nECHO %0 %1\nSHIFT\nECHO %0 %1 %9\nSHIFT\nECHO [%1]\n",
      {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
  EXPECT_EQ(Rows(), (Lines{"T.BAT a", "a b j", "[c]"}));
}

TEST_F(BatchTest, SetChangesTheMasterBlock) {
  sim::DosSetup dos;
  dos.masterVars = {"COMSPEC=C:\\COMMAND.COM", "B=2", "PATH=C:\\DOS"};
  pc.SetupDos(dos);
  Run("@ECHO OFF\nset b=two words \nSET new=1\nSET PATH=\nSET\nSET nothing\nSET =x\n");
  // A changed string moves to the end; an empty value removes it; the
  // value keeps its blanks and its case.
  EXPECT_EQ(pc.MasterVars(), (Lines{"COMSPEC=C:\\COMMAND.COM", "B=two words ", "NEW=1"}));
  EXPECT_EQ(Rows(), (Lines{"COMSPEC=C:\\COMMAND.COM", "B=two words", "NEW=1", "Syntax error", "Syntax error"}));
}

TEST_F(BatchTest, SetOutOfEnvironmentSpaceChangesNothing) {
  sim::DosSetup dos;
  dos.masterVars = {"A=1"};
  dos.masterBytes = 32;
  pc.SetupDos(dos);
  Run("@ECHO OFF\nSET LONG=abcdefghijklmnopqrstuvwxyz\nSET B=22\n");
  EXPECT_EQ(Row(1), "Out of environment space");
  EXPECT_EQ(pc.MasterVars(), (Lines{"A=1", "B=22"}));
}

TEST_F(BatchTest, IfForms) {
  pc.Fs().AddFileBytes("C:\\DATA\\HERE.TXT", "x");
  const struct {
    const char* line;
    const char* shown;  // "" for nothing
  } kCases[] = {
      {"IF ERRORLEVEL 0 ECHO y", "y"},
      {"IF ERRORLEVEL 1 ECHO y", ""},
      {"if not errorlevel 1 echo y", "y"},
      {"IF ERRORLEVEL x ECHO y", "Syntax error"},
      {"IF \"%A%\"==\"one\" ECHO y", "y"},
      {"IF %A%==one ECHO y", "y"},
      {"IF %A% == one ECHO y", "y"},
      {"IF %A%==ONE ECHO y", ""},
      {"IF NOT %A%==ONE ECHO y", "y"},
      {"IF %NOPE%==one ECHO y", "Syntax error"},
      {"IF \"%NOPE%\"==\"\" ECHO y", "y"},
      {"IF %A%=one ECHO y", "Syntax error"},
      {"IF %A%==one", "Syntax error"},
      {"IF EXIST DATA\\HERE.TXT ECHO y", "y"},
      {"IF EXIST DATA\\*.TXT ECHO y", "y"},
      {"IF EXIST DATA\\NOPE.TXT ECHO y", ""},
      {"IF NOT EXIST DATA\\NOPE.TXT ECHO y", "y"},
      {"IF EXIST DATA ECHO y", ""},  // a directory is no file
      {"IF %A%==one IF NOT %A%==two ECHO y", "y"},
  };
  for (const auto& c : kCases) {
    pc.FillScreen(' ', 7);
    pc.SetCursor(0, 0);
    Run(std::string("@ECHO OFF\nSET A=one\n") + c.line + "\n");
    EXPECT_EQ(Row(1), c.shown) << c.line;
  }
}

TEST_F(BatchTest, GotoFindsLabelsFromTheTop) {
  Run("@ECHO OFF\nGOTO second\n:first\nECHO first\nGOTO :END\n:SECOND and a comment\nECHO second\ngoto FIRST\n"
      ":endless\n:end\nECHO end\n");
  // Eight characters count: END and ENDLESS differ, and GOTO END finds
  // its own label.
  EXPECT_EQ(Rows(), (Lines{"second", "first", "end"}));
  pc.FillScreen(' ', 7);
  pc.SetCursor(0, 0);
  Run("@ECHO OFF\nGOTO labelnam\nECHO no\n:labelname\nECHO yes\n");
  EXPECT_EQ(Rows(), (Lines{"yes"}));
}

TEST_F(BatchTest, MissingLabelEndsTheBatchFileOnly) {
  Add("INNER.BAT", "GOTO nowhere\nECHO never\n");
  Run("@ECHO OFF\nCALL INNER\nECHO after the call\nGOTO nowhere\nECHO never\n");
  EXPECT_EQ(Rows(), (Lines{"Label not found", "after the call", "Label not found"}));
}

TEST_F(BatchTest, CallReturnsAndChainingDoesNot) {
  Add("SUB.BAT", "ECHO sub %1 %0\n");
  Add("LAST.BAT", "ECHO last %1\n");
  pc.Fs().AddFileBytes("C:\\BIN\\ONPATH.BAT", "ECHO on the path\r\n");
  Run("@ECHO OFF\nCALL SUB one\nCALL sub.bat two\nSET PATH=C:\\NONE;C:\\BIN\nCALL ONPATH\nLAST three\nECHO never\n");
  EXPECT_EQ(Rows(), (Lines{"sub one SUB", "sub two sub.bat", "on the path", "last three"}));
}

TEST_F(BatchTest, UnknownCommandsAndTheBatchGoesOn) {
  Run("@ECHO OFF\nNOSUCH one two\nSUB.EXE\nC:\\NOWHERE\\SUB\nECHO still here\n");
  EXPECT_EQ(Rows(),
            (Lines{"Bad command or file name", "Bad command or file name", "Bad command or file name", "still here"}));
}

TEST_F(BatchTest, ProgramsRunInProcessAndAnswerTheNextLine) {
  // Found on the tools drive through PATH, or wherever the search finds a
  // file of the name; a name found nowhere does not run.
  pc.Fs().AddFile("C:\\TOOLS\\TLVFILE.COM", 2);
  Run("@ECHO OFF\nSET PATH=Z:\\\nTLVFILE FILEEXT C:\\DOS\\COMMAND.COM\nIF \"%FILEEXT%\"==\"COM\" ECHO ext %FILEEXT%\n"
      "c:\\tools\\tlvfile.com filedrive a:x.txt\nECHO drive %FILEDRIVE%\nC:\\DOS\\TLVFILE FILEDRIVE b:x.txt\n"
      "SET PATH=C:\\DOS\nTLVFILE FILEDRIVE b:x.txt\nECHO drive %FILEDRIVE%\n");
  EXPECT_EQ(Rows(), (Lines{"ext COM", "drive A", "Bad command or file name", "Bad command or file name", "drive A"}));
  EXPECT_EQ(Var("FILEEXT"), "COM");
}

TEST_F(BatchTest, ErrorlevelComesFromTheLastProgram) {
  // Ctrl-Break at the paging prompt of the full listing ends the run with
  // 255, which IF ERRORLEVEL sees until the next program.
  Keys("Ctrl-Break");
  batch::Outcome o =
      Run("@ECHO OFF\nSET PATH=Z:\\\nTLVSCR /ALL\nCLS\nIF ERRORLEVEL 255 ECHO 255\nTLVFILE CURRENTDRIVE\nIF ERRORLEVEL 1 ECHO one\n");
  EXPECT_EQ(o.stopped, "");
  EXPECT_EQ(Rows(), (Lines{"255"}));
  EXPECT_EQ(o.errorLevel, 0);
}

TEST_F(BatchTest, PauseAndCls) {
  pc.FillScreen('x', 0x1E);
  pc.SetCursor(5, 5);
  Keys("Enter");
  batch::Outcome o = Run("@ECHO OFF\nCLS\nPAUSE\nECHO after\n");
  EXPECT_EQ(o.stopped, "");
  EXPECT_EQ(Rows(), (Lines{"Press any key to continue . . .", "after"}));
  EXPECT_EQ(pc.AttrAt(79, 24), 0x07);
  EXPECT_TRUE(keys.Empty());
}

TEST_F(BatchTest, KeysRunningOutStopTheRun) {
  batch::Outcome o = Run("@ECHO OFF\nPAUSE\nECHO never\n");
  EXPECT_NE(o.stopped.find("waits for a key"), std::string::npos) << o.stopped;
  EXPECT_EQ(Rows(), (Lines{"Press any key to continue . . ."}));
}

TEST_F(BatchTest, CdAndDrives) {
  pc.Fs().AddDirectory("C:\\DATA\\SUB");
  pc.Fs().AddDrive('D');
  Run("@ECHO OFF\nSET PATH=Z:\\\nCD DATA\\SUB\nCD\nCD ..\nCD\nCD \\NOPE\nCD ..\\..\\..\nE:\nD:\nCD\nCD C:\nC:\nTLVFILE CURRENTDIR\n");
  EXPECT_EQ(Rows(), (Lines{"C:\\DATA\\SUB", "C:\\DATA", "Invalid directory", "Invalid directory",
                           "Invalid drive specification", "D:\\", "C:\\DATA"}));
  EXPECT_EQ(Var("CURDIR"), "\\DATA");
}

// CD and drive changes answer as DOS does, through DOS's own calls: a
// drive there is not, a folder there is not, and a drive that is not ready
// (DOS's critical-error prompt, answered from the keys; selecting the drive
// and showing its directory need no medium).
TEST_F(BatchTest, CdAndDrivesAnswerAsDos) {
  const struct {
    const char* lines;
    const char* keys;
    Lines rows;
    bool stopped = false;
  } kCases[] = {
      {"Q:\nCD\n", "", {"Invalid drive specification", "C:\\"}},
      {"CD Q:\nCD Q:\\DATA\n", "", {"Invalid drive specification", "Invalid drive specification"}},
      {"CD NOPE\nCD FILE.TXT\nCD DATA\\\\\nCD\n",
       "",
       {"Invalid directory", "Invalid directory", "Invalid directory", "C:\\"}},
      {"CD data\\\nCD ..\\DATA\nCD.\nCD\n", "", {"C:\\DATA"}},
      {"CD \\DATA\nCD..\nCD\n", "", {"C:\\"}},
      {"CD A:\\DATA\nCD\nCD A:\n", "", {"C:\\", "A:\\DATA"}},
      {"N:\nCD\nC:\n", "", {"N:\\"}},
      {"CD N:\\\nECHO after\n", "\"f\"", {"", "Not ready reading drive N", "Abort, Retry, Fail?F", "after"}},
      {"IF EXIST N:\\X ECHO yes\nECHO after\n",
       "\"x\" \"r\" \"a\"",
       {"", "Not ready reading drive N", "Abort, Retry, Fail?R", "", "Not ready reading drive N",
        "Abort, Retry, Fail?A", "after"}},
      {"CD N:\\\nECHO never\n", "", {"", "Not ready reading drive N", "Abort, Retry, Fail?"}, true},
  };
  for (const auto& c : kCases) {
    pc.FillScreen(' ', 7);
    pc.SetCursor(0, 0);
    pc.Fs().AddDirectory("C:\\DATA");
    pc.Fs().AddFile("C:\\FILE.TXT", 1);
    pc.Fs().SetCurrentDirectory('C', "\\");
    pc.Fs().AddDrive('A');
    pc.Fs().AddDirectory("A:\\DATA");
    pc.Fs().AddDrive('N', false);
    Keys(c.keys);
    batch::Outcome o = Run(std::string("@ECHO OFF\n") + c.lines);
    EXPECT_EQ(Rows(), c.rows) << c.lines;
    EXPECT_EQ(!o.stopped.empty(), c.stopped) << c.lines << o.stopped;
    EXPECT_TRUE(keys.Empty()) << c.lines;
  }
}

TEST_F(BatchTest, ExitEndsEveryLevel) {
  Add("SUB.BAT", "EXIT\nECHO never\n");
  Run("@ECHO OFF\nCALL SUB\nECHO never\n");
  EXPECT_EQ(Rows(), Lines{});
}

TEST_F(BatchTest, LineEndsOfEveryKind) {
  const char* kEnds[] = {"\r\n", "\n", "\r"};
  for (const char* end : kEnds) {
    pc.FillScreen(' ', 7);
    pc.SetCursor(0, 0);
    std::string text = std::string("@ECHO OFF") + end + "ECHO one" + end + "GOTO x" + end + "ECHO no" + end + ":x" +
                       end + "ECHO two" + end + "\x1A" + "ECHO after the end of file" + end;
    Run(text, {}, true);
    EXPECT_EQ(Rows(), (Lines{"one", "two"})) << int(end[0]) << int(end[1]);
  }
}

TEST_F(BatchTest, SplitLinesCutsAtDosLength) {
  std::string longLine(200, 'a');
  std::vector<std::string> lines = batch::SplitLines("x\r\n" + longLine + "\r\nz");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], std::string(batch::kMaxLineChars, 'a'));
  EXPECT_EQ(lines[2], "z");
}

TEST_F(BatchTest, LongLinesAndBinaryBytesRunAndEnd) {
  // A line of 200 characters keeps its first 127, the rest of it is gone;
  // NUL and other control bytes are text; the program's tail is what DOS
  // would carry.
  std::string text = "@ECHO OFF\nECHO " + std::string(150, 'b') + "TAIL\nECHO \x01\x02\x07 ok\n" +
                     std::string("\x00\xFF\xFE garbage\n", 12) + "TLVFILE FILEEXT " + std::string(130, 'c') +
                     ".XYZ\nECHO done\n";
  batch::Outcome o = Run(text);
  EXPECT_EQ(o.stopped, "");
  EXPECT_EQ(Row(1), std::string(80, 'b'));
  EXPECT_EQ(Row(2), std::string(122 - 80, 'b'));
  EXPECT_EQ(Rows().back(), "done");
  EXPECT_EQ(pc.beeps, 1);
}

TEST_F(BatchTest, LoopsEndAtTheLineLimit) {
  limits.maxLines = 500;
  const char* kLoops[] = {
      ":top\nGOTO top\n", ":a\nTLVFILE CURRENTDRIVE\nGOTO a\n",
      "T.BAT\n",  // takes its own place, again and again
  };
  for (const char* loop : kLoops) {
    batch::Outcome o = Run(std::string("@ECHO OFF\n") + loop);
    EXPECT_NE(o.stopped.find("500 batch lines"), std::string::npos) << loop << ": " << o.stopped;
  }
}

TEST_F(BatchTest, ABatchCallingItselfUntilTheEnvironmentIsFull) {
  sim::DosSetup dos;
  dos.masterVars = {"COMSPEC=C:\\COMMAND.COM"};
  dos.masterBytes = 160;
  pc.SetupDos(dos);
  // Every level adds eight letters and calls itself, until SET fails: the
  // value then stays as it was and the last level stops.
  Run("@ECHO OFF\nSET OLD=%X%\nSET X=%X%abcdefgh\nIF \"%X%\"==\"%OLD%\" GOTO full\nCALL T.BAT\nGOTO end\n:full\n"
      "ECHO full at %X%\n:end\n");
  std::vector<std::string> rows = Rows();
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[rows.size() - 2], "Out of environment space");
  EXPECT_EQ(rows.back().compare(0, 8, "full at "), 0);
  std::string x = Var("X");
  EXPECT_EQ(rows.back(), "full at " + x);
  size_t used = 1;
  for (const std::string& s : pc.MasterVars()) used += s.size() + 1;
  EXPECT_LE(used, 160u);
  EXPECT_GT(used + 8, 160u);  // one more step did not fit
}

TEST_F(BatchTest, CallsNestOnlySoDeep) {
  limits.maxDepth = 4;
  Add("DEEP.BAT", "ECHO level %1\nCALL DEEP %1x\n");
  Run("@ECHO OFF\nCALL DEEP x\nECHO back on top\n");
  EXPECT_EQ(Rows(), (Lines{"level x", "level xx", "level xxx", "Insufficient memory", "back on top"}));
}

}  // namespace
