// Redirection and pipes in the batch interpreter: the line read as DOS
// reads it, and what each command then leaves on the screen and on drive C:.
#include <gtest/gtest.h>

#include <map>

#include "platform/sim/sim_fs.h"
#include "tests/shell_fixture.h"
#include "tools/batch/key_script.h"
#include "tools/batch/redirection.h"
#include "tools/batch/shell.h"

namespace {

using Lines = std::vector<std::string>;
using FileMap = std::map<std::string, std::string>;

TEST(ReadChainTest, RedirectionsLeaveTheText) {
  const struct {
    const char* line;
    std::vector<batch::Redirected> chain;  // empty: a syntax error
  } kCases[] = {
      {"ECHO x > NUL", {{"ECHO x ", "", "NUL", false}}},
      {"ECHO x>F.TXT", {{"ECHO x", "", "F.TXT", false}}},
      {"ECHO x >>  LOG.TXT tail", {{"ECHO x  tail", "", "LOG.TXT", true}}},
      {"SORT<IN.TXT>OUT.TXT", {{"SORT", "IN.TXT", "OUT.TXT", false}}},
      {"ECHO r > A.TXT > B.TXT", {{"ECHO r  ", "", "B.TXT", false}}},
      {"> F.TXT ECHO first", {{" ECHO first", "", "F.TXT", false}}},
      {"ECHO x | FIND \"x\" > R.TXT",
       {{"ECHO x ", "", "", false}, {" FIND \"x\" ", "", "R.TXT", false}}},
      {"A|B|C", {{"A", "", "", false}, {"B", "", "", false}, {"C", "", "", false}}},
      {"ECHO x >", {}},
      {"ECHO x >> ", {}},
      {"ECHO x < | MORE", {}},
      {"ECHO x >|MORE", {}},
      {"ECHO x |", {}},
      {"| MORE", {}},
      {"A || B", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    std::vector<batch::Redirected> chain;
    ASSERT_EQ(batch::ReadChain(c.line, chain), !c.chain.empty());
    if (c.chain.empty()) continue;
    ASSERT_EQ(chain.size(), c.chain.size());
    for (size_t i = 0; i < chain.size(); ++i) {
      EXPECT_EQ(chain[i].text, c.chain[i].text);
      EXPECT_EQ(chain[i].in, c.chain[i].in);
      EXPECT_EQ(chain[i].out, c.chain[i].out);
      EXPECT_EQ(chain[i].append, c.chain[i].append);
    }
  }
}

class RedirectionTest : public ShellTest {
 protected:
  RedirectionTest() { StartAsTlvbatch(); }
  // The batch lines after an @ECHO OFF.
  batch::Outcome Run(const std::string& text) { return ShellTest::Run("@ECHO OFF\n" + text); }
  // The files of a folder of drive C:, with their bytes.
  std::map<std::string, std::string> Files(const std::string& folder = "C:\\") {
    std::map<std::string, std::string> files;
    Regs dta{};
    dta.ax = 0x1A00;
    dta.ds = 0x6000;
    pc.Interrupt(0x21, dta);
    std::string pattern = folder + "*.*";
    for (size_t i = 0; i <= pattern.size(); ++i) pc.Poke(0x6100, uint16_t(i), i < pattern.size() ? pattern[i] : 0);
    Regs r{};
    r.ax = 0x4E00;
    r.ds = 0x6100;
    for (pc.Interrupt(0x21, r); !(r.flags & kFlagCarry); r.ax = 0x4F00, pc.Interrupt(0x21, r)) {
      std::string name;
      for (uint16_t at = 0x1E; char c = char(pc.Peek(0x6000, at)); ++at) name += c;
      if (name != "T.BAT" && !(pc.Peek(0x6000, 0x15) & 0x10)) files[name] = pc.Fs().FileBytes(folder + name);
    }
    return files;
  }
};

TEST_F(RedirectionTest, OutputToFilesAndDevices) {
  const struct {
    const char* batch;
    Lines rows;
    FileMap files;
  } kCases[] = {
      {"ECHO text > NUL\nECHO y > nul.txt\nECHO z > SUB\\NUL\nECHO shown\n", {"shown"}, {}},
      // DOS keeps the blank before the `>`.
      {"ECHO abc > F.TXT\n", {}, {{"F.TXT", "abc \r\n"}}},
      {"ECHO abc>F.TXT\nECHO def>>F.TXT\n>>F.TXT ECHO ghi\n", {}, {{"F.TXT", "abc\r\ndef\r\nghi\r\n"}}},
      {"SET > E.TXT\nSET >NUL\n", {}, {{"E.TXT", "COMSPEC=C:\\COMMAND.COM\r\nPATH=Z:\\\r\n"}}},
      {"ECHO r > A.TXT > B.TXT\n", {}, {{"B.TXT", "r  \r\n"}}},
      // The program's text goes straight to the screen: the file stays
      // empty, as under DOS.
      {"TLVSCR ECHO 14 hello > P.TXT\n", {"hello"}, {{"P.TXT", ""}}},
      // DOS's messages go to standard error, which stays on the screen.
      {"NOTHERE > B.TXT\nSET =x > S.TXT\n", {"Bad command or file name", "Syntax error"}, {{"B.TXT", ""}, {"S.TXT", ""}}},
      {"ECHO x >\nECHO y >>\n", {"Syntax error", "Syntax error"}, {}},
      {"ECHO x < NOPE.TXT\n", {"File not found"}, {}},
      {"ECHO in > I.TXT\nECHO x < I.TXT\n", {"x"}, {{"I.TXT", "in \r\n"}}},
      // IF's command has its redirection taken off the whole line.
      {"IF EXIST SUB\\NUL ECHO sub > F.TXT\n", {}, {{"F.TXT", "sub \r\n"}}},
      // ... and its file is made though the condition fails (as DOSBox too).
      {"IF EXIST NOPE ECHO x > F.TXT\n", {}, {{"F.TXT", ""}}},
      {"ECHO to aux > AUX\nECHO to prn > PRN.TXT\nECHO to con > CON\n", {"to con"}, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.batch);
    // A fresh drive C: for each case.
    pc.Fs().RemoveDrive('C');
    pc.Fs().AddDrive('C');
    pc.Fs().SetCurrentDrive('C');
    pc.Fs().AddDirectory("C:\\SUB");
    pc.FillScreen(' ', 7);
    pc.SetCursor(0, 0);
    Run(c.batch);
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(Files(), c.files);
    EXPECT_TRUE(Files("C:\\SUB\\").empty());
  }
  EXPECT_EQ(pc.Fs().deviceOutput["COM1"], "to aux \r\n");
  EXPECT_EQ(pc.Fs().deviceOutput["LPT1"], "to prn \r\n");
}

TEST_F(RedirectionTest, AppendWritesOverAClosingCtrlZ) {
  pc.Fs().AddFileBytes("C:\\LOG.TXT", "one\r\n\x1A");
  Run("ECHO two>>LOG.TXT\nECHO three>>LOG.TXT\n");
  EXPECT_EQ(pc.Fs().FileBytes("C:\\LOG.TXT"), "one\r\ntwo\r\nthree\r\n");
}

// The prompt goes to handle 1 and so to NUL; the key still comes from the
// keyboard.
TEST_F(RedirectionTest, PauseToNulWaitsForAKeyUnseen) {
  Keys("x");
  batch::Outcome o = Run("PAUSE > NUL\nECHO after\n");
  EXPECT_EQ(o.stopped, "");
  EXPECT_TRUE(keys.Empty());
  EXPECT_EQ(Rows(), (Lines{"after"}));
}

TEST_F(RedirectionTest, DevicesExistInEveryFolder) {
  Run("IF EXIST C:\\NUL ECHO root\nIF EXIST SUB\\NUL ECHO sub\nIF EXIST SUB\\NUL.EXT ECHO ext\n"
      "IF NOT EXIST NOSUB\\NUL ECHO nosub\nIF EXIST E:\\NUL ECHO e\nIF EXIST SUB ECHO folder\n");
  EXPECT_EQ(Rows(), (Lines{"root", "sub", "ext", "nosub"}));
}

TEST_F(RedirectionTest, DrivesThatRefuseTheFile) {
  pc.Fs().AddDrive('A', false);
  pc.Fs().MapHostDirectory('D', TLV_SOURCE_DIR "/examples");
  pc.Fs().AddFileBytes("C:\\RO.TXT", "keep", 0x21);
  Keys("F F");
  // DOS's critical-error prompt is on the screen even while standard
  // output goes to NUL.
  Run("ECHO x > RO.TXT\nECHO y > D:\\NEW.TXT\nECHO z > A:\\F.TXT\nIF EXIST A:\\F.TXT ECHO there > NUL\nECHO end\n");
  EXPECT_EQ(Rows(), (Lines{"File creation error", "File creation error", "", "Not ready reading drive A",
                           "Abort, Retry, Fail?F", "File creation error", "", "Not ready reading drive A",
                           "Abort, Retry, Fail?F", "end"}));
  EXPECT_EQ(pc.Fs().FileBytes("C:\\RO.TXT"), "keep");
}

}  // namespace

namespace {

// A pipe passes through a file in TEMP, else in the current folder, and
// leaves none behind; the second command of `ECHO x | TLVFILE FILESIZE`
// finds the pipe's file holding ECHO's text.
TEST_F(RedirectionTest, PipesThroughTemporaryFiles) {
  pc.Fs().AddDirectory("C:\\TMP");
  Run("ECHO x | TLVSYS UPPER y\nECHO up=%UPPER%\n"
      "SET TEMP=C:\\TMP\\\nECHO four | TLVFILE FILESIZE C:\\TMP\\%%PIPE1.$$$\nECHO in tmp %FILESIZE%\n"
      "SET TEMP=C:\\NONE\nCD SUB\nECHO five | TLVFILE FILESIZE %%PIPE1.$$$\nECHO in sub %FILESIZE%\n");
  EXPECT_EQ(Rows(), (Lines{"up=Y", "in tmp 7", "in sub 7"}));
  EXPECT_TRUE(Files("C:\\TMP\\").empty());
  EXPECT_TRUE(Files("C:\\SUB\\").empty());
  EXPECT_EQ(Files(), FileMap{});
}

TEST_F(RedirectionTest, AChainOfTenAndItsFaults) {
  std::string chain = "ECHO 1";
  for (int i = 2; i <= 10; ++i) chain += " | ECHO " + std::to_string(i);
  pc.Fs().AddDrive('A', false);
  Keys("F");
  Run(chain + " > LAST.TXT\nECHO x |\nSET TEMP=A:\\\nECHO y | ECHO z\nECHO done\n");
  EXPECT_EQ(pc.Fs().FileBytes("C:\\LAST.TXT"), "10 \r\n");
  // TEMP on a drive that is not ready: DOS asks, then the shell's files go
  // to the current folder.
  EXPECT_EQ(Rows(), (Lines{"Syntax error", "", "Not ready reading drive A", "Abort, Retry, Fail?F", "z", "done"}));
  EXPECT_EQ(Files(), (FileMap{{"LAST.TXT", "10 \r\n"}}));
}

}  // namespace
