// The shell's flow commands (FOR, PATH, PROMPT, VER, DATE, TIME, BREAK,
// VERIFY, CHCP, LH), DOS's buffered line input, and the shell at its
// prompt: what the screen shows and what DOS ends up holding.
#include <gtest/gtest.h>

#include "platform/sim/sim_fs.h"
#include "tests/shell_fixture.h"
#include "tools/batch/key_script.h"
#include "tools/batch/shell.h"

namespace {

using Lines = std::vector<std::string>;

class FlowTest : public ShellTest {
 protected:
  FlowTest() { Clear(); }
  void Clear() {
    pc.FillScreen(' ', 7);
    pc.SetCursor(0, 0);
  }
  // Runs `text` (LF line ends, made CR LF) as C:\T.BAT.
  batch::Outcome Run(const std::string& text, const std::string& keyList = "") {
    Add("T.BAT", text);
    Keys(keyList);
    batch::Shell shell(pc, limits);
    return shell.Run("T.BAT", {});
  }
  // The shell at its prompt, typed at by `keyList`.
  batch::Outcome Type(const std::string& keyList) {
    Keys(keyList);
    batch::Shell shell(pc, limits);
    return shell.Interactive();
  }
};

TEST_F(FlowTest, StateCommandsShowAndSetWhatDosHolds) {
  const struct {
    const char* lines;
    Lines rows;
  } kCases[] = {
      {"VER", {"", "DOS Version 5.00"}},
      {"PATH", {"PATH=C:\\DOS"}},
      {"PATH ;\nPATH\nPATH=c:\\bin;d:\\x\nPATH", {"No Path", "PATH=C:\\BIN;D:\\X"}},
      {"BREAK\nBREAK ON\nBREAK\nbreak off\nBREAK\nBREAK maybe",
       {"BREAK is off", "BREAK is on", "BREAK is off", "Must specify ON or OFF"}},
      {"VERIFY\nVERIFY ON\nVERIFY\nVERIFY x", {"VERIFY is off", "VERIFY is on", "Must specify ON or OFF"}},
      {"CHCP\nCHCP 437\nCHCP 850\nCHCP x", {"Active code page: 437", "Invalid code page", "Invalid code page"}},
      {"LH ECHO high\nLOADHIGH /L:1,1024;2 /S ECHO higher\nLH", {"high", "higher"}},
      {"DATE 12-25-26\nDATE\n", {"Current date is Fri 12-25-2026", "Enter new date (mm-dd-yy):"}},
      {"DATE 1/2/1999\nECHO $D\nPROMPT $D$G\nECHO ON\nREM\n", {"$D", "", "Sat 01-02-1999>REM"}},
      // The clock runs on while the batch file does: the hundredths are
      // not compared.
      {"TIME 1:02p\nTIME\n", {"Current time is  1:02:00.0", "Enter new time:"}},
      {"TIME 00:05:06.07\nPROMPT [$T]$_$V$Q$$$L$B$G\nECHO ON\nREM\n", {"", "[ 0:05:06.0", "DOS Version 5.00=$<|>REM"}},
      // A word DOS refuses is said so, and the question follows.
      {"DATE 13-01-2026\n", {"Invalid date", "Enter new date (mm-dd-yy):"}},
      {"DATE 2-30-2026\n", {"Invalid date", "Enter new date (mm-dd-yy):"}},
      {"TIME 24:00\n", {"Invalid time", "Enter new time:"}},
      {"TIME 13:00p\n", {"Invalid time", "Enter new time:"}},
  };
  for (const auto& c : kCases) {
    Clear();
    pc.SetupDos(sim::DosSetup{});
    pc.SetDate(2026, 12, 20);
    pc.SetTime(12, 0, 0);
    Run(std::string("@ECHO OFF\n") + c.lines + "\n", "Enter");
    Lines rows = Rows();
    for (size_t i = 0; i < rows.size() && i < c.rows.size(); ++i) {
      if (c.rows[i].find(":00.0") != std::string::npos || c.rows[i].find(":06.0") != std::string::npos)
        rows[i] = rows[i].substr(0, c.rows[i].size());
    }
    EXPECT_EQ(rows, c.rows) << c.lines;
  }
}

TEST_F(FlowTest, DateAndTimeSetTheClockThroughDos) {
  pc.SetTime(12, 0, 0);
  Run("@ECHO OFF\nDATE\nTIME\n", "\"1-32-27\" Enter \"07.04.27\" Enter \"25\" Enter \"6:30:15a\" Enter");
  EXPECT_EQ(Rows(), (Lines{"Current date is Sun 12-20-2026", "Enter new date (mm-dd-yy): 1-32-27", "Invalid date",
                           "Enter new date (mm-dd-yy): 07.04.27", "Current time is 12:00:00.00p",
                           "Enter new time: 25", "Invalid time", "Enter new time: 6:30:15a"}));
  int year, month, day;
  pc.Date(year, month, day);
  EXPECT_EQ(year * 10000 + month * 100 + day, 20270704);
  Clear();
  Run("@ECHO OFF\nTIME\nDATE\n", "Enter Enter");  // an empty answer keeps what there is
  EXPECT_EQ(Row(1).substr(0, 26), "Current time is  6:30:15.0");
  EXPECT_EQ(Row(3), "Current date is Sun 07-04-2027");
}

TEST_F(FlowTest, ForRunsTheCommandForEachWordAndEachFileFound) {
  pc.Fs().AddFileBytes("C:\\A.TXT", "a");
  pc.Fs().AddFileBytes("C:\\B.TXT", "b");
  pc.Fs().AddFileBytes("C:\\C.DOC", "c");
  pc.Fs().AddFileBytes("C:\\DATA\\ONE.TXT", "1");
  pc.Fs().AddFileBytes("C:\\DATA\\TWO.TXT", "2");
  const struct {
    const char* line;
    Lines rows;
  } kCases[] = {
      {"FOR %%V IN (one two,three;four) DO ECHO [%%V]", {"[one]", "[two]", "[three]", "[four]"}},
      {"for %%x in(*.TXT *.none c.doc) do echo %%x", {"A.TXT", "B.TXT", "c.doc"}},
      // The name as found, with the drive and directory as typed.
      {"FOR %%F IN (data\\*.*) DO ECHO %%F", {"data\\ONE.TXT", "data\\TWO.TXT"}},
      {"FOR %%F IN (C:DATA\\T*.TXT) DO ECHO %%F %%f", {"C:DATA\\TWO.TXT %f"}},
      {"FOR %%V IN () DO ECHO x", {}},
      {"FOR %%V IN (a b) DO IF %%V==b ECHO bee", {"bee"}},
      {"FOR %%V IN (a b) DO", {"Syntax error"}},
      {"FOR %%V IN (a b DO ECHO x", {"Syntax error"}},
      {"FOR %%V IN a b DO ECHO x", {"Syntax error"}},
      {"FOR %%V (a b) DO ECHO x", {"Syntax error"}},
      {"FOR %%VV IN (a) DO ECHO x", {"Syntax error"}},
      {"FOR %%V IN (a) ECHO x", {"Syntax error"}},
      {"FOR %%V IN (a) DO FOR %%W IN (b) DO ECHO x", {"FOR cannot be nested"}},
  };
  for (const auto& c : kCases) {
    Clear();
    Run(std::string("@ECHO OFF\n") + c.line + "\nECHO end\n");
    Lines want = c.rows;
    want.push_back("end");
    EXPECT_EQ(Rows(), want) << c.line;
  }
}

TEST_F(FlowTest, ForCallsRunInTurnAndGotoEndsTheLoop) {
  Add("SUB.BAT", "ECHO sub %1\n");
  Run("@ECHO OFF\nFOR %%V IN (1 2 3) DO CALL SUB %%V\nFOR %%V IN (1 2) DO GOTO out\nECHO skipped\n:out\n"
      "ECHO out\nFOR %%V IN (x y) DO EXIT\nECHO never\n");
  EXPECT_EQ(Rows(), (Lines{"sub 1", "sub 2", "sub 3", "out"}));
}

TEST_F(FlowTest, ForWithEchoOnShowsEachCommand) {
  Run("FOR %%V IN (a b) DO ECHO %%V\n");
  EXPECT_EQ(Rows(), (Lines{"", "C:\\>FOR %V IN (a b) DO ECHO %V", "", "C:\\>ECHO a", "a", "", "C:\\>ECHO b", "b"}));
}

TEST_F(FlowTest, ForOverTenThousandFiles) {
  for (int i = 0; i < 10000; ++i) pc.Fs().AddFileBytes("C:\\MANY\\F" + std::to_string(i) + ".DAT", "");
  Run("@ECHO OFF\nSET N=\nFOR %%F IN (MANY\\*.DAT) DO SET LAST=%%F\nECHO %LAST%\n");
  EXPECT_EQ(Rows(), (Lines{"MANY\\F9999.DAT"}));
}

// DOS's buffered input as the prompt reads a line: Backspace takes back a
// character (two cells for one shown as ^X), Esc drops the line with a
// backslash, F1 and F3 bring back the last line.
TEST_F(FlowTest, TypedLinesAreEditedAsDosEditsThem) {
  batch::Outcome o = Type(
      "\"ECHO x\" Esc \"ECHO y\" Enter "                  // the first ECHO dropped
      "\"echo onf\" Backspace Backspace \"ff\" Enter "     // echo off: the prompt goes
      "F1 F1 F1 F1 F1 \"z\" Enter "                       // "echo z" from the template
      "F3 Enter "                                         // the whole last line again
      "\"ECHO \" Ctrl-A Backspace \"ok\" Enter "
      "\"ECHO no\" Ctrl-C F3 Enter "       // Ctrl-C drops the line, the last stays
      "\"exit\" Enter");
  EXPECT_EQ(o.stopped, "");
  EXPECT_EQ(Rows(), (Lines{"C:\\>ECHO x\\", "    ECHO y", "y", "", "C:\\>echo off", "", "echo z", "z", "",
                           "echo z", "z", "", "ECHO ok", "ok", "", "ECHO no^C", "ECHO ok", "ok", "", "exit"}));
}

TEST_F(FlowTest, ThePromptUntilExitOrTheKeysRunOut) {
  pc.Fs().AddFileBytes("C:\\GO.BAT", "@ECHO in %1\r\n@SET WENT=%1\r\n");
  batch::Outcome o =
      Type("Enter \"go one\" Enter \"for %a in (x *.bat) do echo %a\" Enter \"prompt $n$g\" Enter \"cls\" Enter "
           "\"set a\" Enter");
  EXPECT_TRUE(o.stopped.find("waits for a key") != std::string::npos) << o.stopped;
  EXPECT_EQ(Var("WENT"), "one");
  EXPECT_EQ(Rows(), (Lines{"C>set a", "Syntax error", "", "C>"}));
  Clear();
  o = Type("\":here\" Enter \"goto here\" Enter \"shift\" Enter \"ver\" Enter \"EXIT\" Enter");
  EXPECT_EQ(o.stopped, "");
  EXPECT_EQ(Rows(), (Lines{"C>:here", "C>goto here", "", "C>shift", "", "C>ver", "", "DOS Version 5.00", "", "C>EXIT"}));
}

TEST_F(FlowTest, TheLineHoldsWhatTheBufferHoldsAndNoMore) {
  // 127 characters fit; the 128th rings the bell and is not taken.
  std::string keyList = "\"ECHO \"";
  for (int i = 0; i < 124; ++i) keyList += " x";
  keyList += " Enter \"exit\" Enter";
  Type(keyList);
  EXPECT_EQ(Row(1), "C:\\>ECHO " + std::string(71, 'x'));
  EXPECT_EQ(Row(2), std::string(51, 'x'));
  EXPECT_EQ(Row(3) + Row(4), std::string(122, 'x'));
}

TEST_F(FlowTest, AUtf8BatchFileIsReadAsCodePage437) {
  pc.Fs().AddFileBytes("C:\\T.BAT", "@ECHO OFF\r\nECHO caf\xC3\xA9 \xE2\x94\x80\r\n");
  std::vector<std::string> notices;
  for (auto encoding : {helpers::Encoding::kAuto, helpers::Encoding::kCp437}) {
    Clear();
    batch::Shell shell(pc, limits);
    shell.ReadBatchFilesAs(encoding, [&](const std::string& line) { notices.push_back(line); });
    shell.Run("T.BAT", {});
  }
  EXPECT_EQ(Row(1), "caf\xC3\xA9 \xE2\x94\x80");
  EXPECT_EQ(notices, (Lines{"T.BAT: read as UTF-8 in code page 437"}));
  Clear();
  batch::Shell shell(pc, limits);
  shell.ReadBatchFilesAs(helpers::Encoding::kAuto, nullptr);
  shell.Run("T.BAT", {});
  EXPECT_EQ(Row(1), "caf\x82 \xC4");
}

}  // namespace
