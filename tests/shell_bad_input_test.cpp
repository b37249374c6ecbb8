// Bad input to the batch interpreter: each line gets DOS's message and
// writes nothing but on drive C:, and no batch file, however it loops,
// runs past the line limit. The same lines typed at the shell's prompt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "platform/sim/sim_fs.h"
#include "tests/shell_fixture.h"
#include "tools/batch/key_script.h"
#include "tools/batch/shell.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class BadInputTest : public ShellTest {
 protected:
  BadInputTest() { StartAsTlvbatch(); }
  // The batch lines after an @ECHO OFF.
  batch::Outcome Run(const std::string& text) { return ShellTest::Run("@ECHO OFF\n" + text); }
  // The paths drive C: holds, folders with a closing backslash.
  Lines DriveC() {
    Lines paths;
    for (const auto& e : pc.Fs().Contents('C')) paths.push_back(e.path + (e.directory ? "\\" : ""));
    return paths;
  }
};

// A name that leaves the root, a wildcard where one name must stand, a
// drive that cannot take the file: DOS refuses each and makes no file.
TEST_F(BadInputTest, EachLineGetsItsMessageAndDriveCKeepsItsFiles) {
  pc.Fs().AddDrive('A', false);
  Keys("F F");
  Run("ECHO 1 >\nECHO 2 >>\nECHO 3 <\nECHO 4 > ..\\UP.TXT\nECHO 5 > SUB\\..\\..\\UP.TXT\nECHO 6 > *.TXT\n"
      "ECHO 7 > F?.TXT\nECHO 8 < *.BAT\nCALL *.BAT\nT?\nCD S*\nCD ..\nCD SUB\nCD ..\\..\nCD \\..\\SUB\n"
      "ECHO 9 >> A:\\LOG.TXT\nFOR %%V IN (a b) DO\nFOR %%V IN (a b DO ECHO x\nECHO end\n");
  EXPECT_EQ(Rows(), (Lines{"Syntax error", "Syntax error", "Syntax error", "File creation error",
                           "File creation error", "File creation error", "File creation error", "File not found",
                           "Bad command or file name", "Bad command or file name", "Invalid directory",
                           "Invalid directory", "Invalid directory", "Invalid directory", "",
                           "Not ready reading drive A", "Abort, Retry, Fail?F", "File creation error",
                           "Syntax error", "Syntax error", "end"}));
  EXPECT_EQ(DriveC(), (Lines{"SUB\\", "T.BAT"}));
}

// A folder of the host mapped as a drive is read only: a redirection there
// is refused and the host folder stays as it was.
TEST_F(BadInputTest, AReadOnlyDriveKeepsItsHostFolder) {
  fs::path dir = fs::temp_directory_path() / ("tlvbad_" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "KEEP.TXT", std::ios::binary) << "keep";
  pc.Fs().MapHostDirectory('D', dir.string());
  Run("ECHO x > D:\\NEW.TXT\nECHO y > D:\\KEEP.TXT\nECHO end\n");
  EXPECT_EQ(Rows(), (Lines{"File creation error", "File creation error", "end"}));
  std::ifstream in(dir / "KEEP.TXT", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
  EXPECT_FALSE(fs::exists(dir / "NEW.TXT"));
  fs::remove_all(dir);
}

// Loops that never read a key in the ordinary way, through CHOICE's
// timeout, MORE of a text that needs no key, a pipe into the batch file
// itself, a FOR that CALLs it: each ends at the line limit.
TEST_F(BadInputTest, LoopsOfEveryKindEndAtTheLineLimit) {
  limits.maxLines = 400;
  pc.Fs().AddFileBytes("C:\\SHORT.TXT", "one\r\ntwo\r\n");
  const char* kLoops[] = {
      ":a\nCHOICE /C:YN /T:Y,0 > NUL\nGOTO a\n",
      ":a\nCHOICE /C:YN /T:N,2 > NUL\nGOTO a\n",
      ":a\nMORE < SHORT.TXT\nGOTO a\n",
      ":a\nECHO x | FIND \"x\" | SORT > NUL\nGOTO a\n",
      "ECHO x | T\n",
      "FOR %%V IN (1 2) DO CALL T\n",
  };
  for (const char* loop : kLoops) {
    batch::Outcome o = Run(loop);
    EXPECT_NE(o.stopped.find("400 batch lines"), std::string::npos) << loop << ": " << o.stopped;
  }
  EXPECT_EQ(DriveC(), (Lines{"SUB\\", "SHORT.TXT", "T.BAT"}));  // no pipe's file is left behind
}

// A helper that waits for a key the script does not have stops the run as
// PAUSE does, rather than taking no key for an answer.
TEST_F(BadInputTest, AHelperShortOfKeysStopsTheRun) {
  std::string longText;
  for (int i = 0; i < 30; ++i) longText += "line\r\n";
  pc.Fs().AddFileBytes("C:\\LONG.TXT", longText);
  for (const char* line : {"PAUSE", "CHOICE /C:YN", "MORE < LONG.TXT"}) {
    pc.FillScreen(' ', 7);
    batch::Outcome o = Run(std::string(line) + "\nECHO after\n");
    EXPECT_NE(o.stopped.find("waits for a key"), std::string::npos) << line << ": " << o.stopped;
    EXPECT_EQ(Rows().back().find("after"), std::string::npos) << line;
  }
  // With a timeout, no key to come is the time running out.
  batch::Outcome o = Run("CHOICE /C:YN /T:N,03\nECHO after %1\n");
  EXPECT_EQ(o.stopped, "");
  EXPECT_EQ(o.errorLevel, 2);
}

// At the prompt (echo on) the constructs of a batch file work as typed:
// %V in FOR, redirection of the whole FOR line (the echoed commands go
// into the file too, as they go to standard output), a pipe into FIND,
// CHOICE and its ERRORLEVEL, and the bad lines' messages.
TEST_F(BadInputTest, TheSameLinesTypedAtThePrompt) {
  pc.Fs().AddFileBytes("C:\\A.TXT", "a");
  Keys("\"echo x > F.LOG\" Enter \"for %v in (*.TXT) do echo %v >> F.LOG\" Enter "
       "\"echo yes | find /c \" #2822 y #2822 Enter \"choice /c:ab pick\" Enter z b \"if errorlevel 2 echo second\" "
       "Enter \"echo q >\" Enter \"cd ..\" Enter \"exit\" Enter");
  batch::Shell shell(pc, limits);
  EXPECT_EQ(shell.Interactive().stopped, "");
  EXPECT_EQ(pc.beeps, 1);  // z is not one of CHOICE's keys
  EXPECT_EQ(pc.Fs().FileBytes("C:\\F.LOG"), "x \r\n\r\nC:\\>echo A.TXT \r\nA.TXT \r\n");
  EXPECT_EQ(Rows(), (Lines{"C:\\>echo x > F.LOG", "", "C:\\>for %v in (*.TXT) do echo %v >> F.LOG", "",
                           "C:\\>echo yes | find /c \"y\"", "1", "", "C:\\>choice /c:ab pick", "pick [A,B]?B", "",
                           "C:\\>if errorlevel 2 echo second", "second", "", "C:\\>echo q >", "Syntax error", "",
                           "C:\\>cd ..", "Invalid directory", "", "C:\\>exit"}));
}

}  // namespace
