// TLVFILE on the simulated PC, checked as a batch file would see it: the
// master environment and the screen.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/sim/sim_fs.h"
#include "tests/sim_fixture.h"

namespace {

using Vars = std::vector<std::string>;

class FileProgramTest : public SimTest {
 protected:
  FileProgramTest() : before(pc.MasterVars()) {}

  sim::RunResult RunFile(const std::string& tail) {
    sim::RunResult r = RunProgram("TLVFILE", tail);
    EXPECT_EQ(r.exitCode, 0) << tail;
    EXPECT_TRUE(r.failure.empty()) << tail << ": " << r.failure;
    return r;
  }

  // Runs the command and gives what it stored under NAME; a command that
  // succeeds writes nothing on the screen.
  std::string Stored(const std::string& tail, const std::string& name) {
    pc.SetupDos(sim::DosSetup{});
    pc.FillScreen(' ', 0x07);
    pc.SetCursor(0, 0);
    RunFile(tail);
    EXPECT_EQ(Row(1), "") << tail;
    EXPECT_EQ(pc.CursorColumn() + pc.CursorRow(), 0) << tail;
    return Var(name);
  }

  const Vars before;
};

TEST_F(FileProgramTest, PathPartsOfTheEdgeCases) {
  struct Case {
    const char* word;
    const char* dir;
    const char* drive;
    const char* ext;
  } cases[] = {
      {"C:\\DOS\\COMMAND.COM", "\\DOS", "C", "COM"},
      {"c:\\", "\\", "C", "EMPTY"},
      {"c:readme.txt", "EMPTY", "C", "TXT"},
      {"a:readme.txt", "EMPTY", "A", "TXT"},
      {"\\dos\\readme.txt", "\\DOS", "EMPTY", "TXT"},
      {"dos\\util\\", "DOS\\UTIL", "EMPTY", "EMPTY"},
      {"archive.tar.gz", "EMPTY", "EMPTY", "TAR"},
      {"readme.text", "EMPTY", "EMPTY", "TEX"},
      {"name.", "EMPTY", "EMPTY", "."},
      {".profile", "EMPTY", "EMPTY", "PRO"},
      {"c:\\my.dir\\file", "\\MY.DIR", "C", "EMPTY"},
      {"HELLO", "EMPTY", "EMPTY", "EMPTY"},
      {"c:/dos/x.txt", "EMPTY", "C", "TXT"},  // `/` separates nothing: all after "c:" is the last element
      {"x/y:z.b/c", "X/Y:", "EMPTY", "B/C"},  // the first `:` is not the second character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(Stored(std::string("FILEDIR ") + c.word, "FILEDIR"), c.dir);
    EXPECT_EQ(Stored(std::string("filedrive ") + c.word, "FILEDRIVE"), c.drive);
    EXPECT_EQ(Stored(std::string("FileExt ") + c.word, "FILEEXT"), c.ext);
  }
}

TEST_F(FileProgramTest, DirectoryPartIsCutTo67Characters) {
  std::string groups;
  for (int i = 0; i < 8; ++i) groups += "abcdefgh\\";
  // "c:\" and eight groups of nine: the 67th character is the first of the
  // eighth group, so the cut keeps no trailing backslash to drop.
  std::string word = "c:\\" + groups + "file.txt";
  std::string expected = "\\" + std::string(word.begin() + 3, word.begin() + 67);
  for (char& ch : expected) ch = char(toupper(ch));
  EXPECT_EQ(Stored("FILEDIR " + word, "FILEDIR"), expected);
  EXPECT_EQ(Stored("FILEEXT " + word, "FILEEXT"), "TXT");  // the remainder is where it was
  // One character more before the groups: now the 67th is a backslash.
  word = "c:\\x" + groups + "file.txt";
  EXPECT_EQ(Stored("FILEDIR " + word, "FILEDIR").size(), 64u);  // 67, less the drive and the backslash
  EXPECT_EQ(Stored("FILEDIR " + word, "FILEDIR").back(), 'H');
}

TEST_F(FileProgramTest, WrongWordCountPrintsTheMessageAndStoresNothing) {
  struct Case {
    const char* tail;
    const char* message;
  } cases[] = {
      {"CURRENTDIR x", "CURRENTDIR does not need any parameters."},
      {"CURRENTDRIVE x", "CURRENTDRIVE does not need any parameters."},
      {"FILEDIR", "FILEDIR drive:\\path\\filename.ext or string"},
      {"FILEDIR a b", "FILEDIR drive:\\path\\filename.ext or string"},
      {"FILEDRIVE", "FILEDRIVE drive:\\path\\filename.ext or string"},
      {"FILEEXT a b c", "FILEEXT drive:\\path\\filename.ext or string"},
      {"FILESIZE", "FILESIZE filename or string"},
      {"GETFATTRIB a b", "GETFATTRIB filename.ext"},
      {"LASTDRIVE x y", "LASTDRIVE does not need any parameters."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    pc.FillScreen(' ', 0x1E);
    pc.SetCursor(0, 0);
    RunFile(c.tail);
    EXPECT_EQ(Row(1), c.message);
    EXPECT_EQ(pc.AttrAt(0, 0), 0x1E);  // the console colour of the start
    EXPECT_EQ(Row(2), "");
    EXPECT_EQ(pc.CursorRow(), 1);
    EXPECT_EQ(pc.CursorColumn(), 0);
    EXPECT_EQ(pc.MasterVars(), before);
  }
}

TEST_F(FileProgramTest, FileSizeOpensForReadingAndWriting) {
  sim::SimFs& fs = pc.Fs();
  fs.AddFile("C:\\EMPTY.DAT", 0);
  fs.AddFile("C:\\DATA\\BIG.BIN", 123456);
  fs.AddFile("C:\\DATA\\LOCKED.TXT", 40, 0x21);
  fs.AddFile("C:\\DATA\\HIDDEN.SYS", 99, 0x06);
  fs.AddDrive('A', false);
  struct Case {
    const char* word;
    const char* size;
  } cases[] = {
      {"EMPTY.DAT", "0"},           {"c:\\data\\big.bin", "123456"},   {"DATA\\HIDDEN.SYS", "99"},
      {"MISSING.DAT", "EMPTY"},     {"C:\\DATA\\LOCKED.TXT", "EMPTY"},  // read-only
      {"C:\\DATA", "EMPTY"},                                            // a directory
      {"C:\\DATA\\*.BIN", "EMPTY"},                                     // a wildcard
      {"A:\\SETUP.EXE", "EMPTY"},                                       // no medium: the handler fails the open
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(Stored(std::string("FILESIZE ") + c.word, "FILESIZE"), c.size);
  }
  // The file is closed again: handle 5, the first for files, is free in the
  // prefix's handle table.
  Stored("FILESIZE EMPTY.DAT", "FILESIZE");
  EXPECT_EQ(pc.Peek(pc.ProgramPsp(), 0x18 + 5), 0xFF);
}

TEST_F(FileProgramTest, AttributeWordsOfTheEntryFound) {
  sim::SimFs& fs = pc.Fs();
  fs.AddFile("C:\\PLAIN.TXT", 1);
  fs.AddFile("C:\\LOCKED.TXT", 1, 0x21);
  fs.AddFile("C:\\IO.SYS", 1, 0x07);
  fs.AddFile("C:\\ALL.SYS", 1, 0x27);
  fs.AddFile("C:\\HIDDEN.DAT", 1, 0x02);
  fs.AddFile("C:\\BARE.DAT", 1, 0x00);
  fs.AddDirectory("C:\\DOS");
  fs.AddFile("C:\\DOS\\ONLYHERE.COM", 1);
  fs.AddFile("C:\\DOS\\PLAIN.TXT", 1, 0x01);
  fs.AddDrive('A', false);
  struct Case {
    const char* word;
    const char* words;
  } cases[] = {
      {"PLAIN.TXT", "ARCHIVE "},
      {"plain.txt", "ARCHIVE "},
      {"LOCKED.TXT", "ARCHIVE READONLY "},
      {"IO.SYS", "SYSTEM HIDDEN READONLY "},
      {"ALL.SYS", "ARCHIVE SYSTEM HIDDEN READONLY "},
      {"HIDDEN.DAT", "HIDDEN "},
      {"BARE.DAT", "EMPTY"},
      {"DOS", "EMPTY"},                      // a directory: its bit gives no word
      {"*.SYS", "SYSTEM HIDDEN READONLY "},  // the first match, IO.SYS
      {"C:\\DOS\\ONLYHERE.COM", "EMPTY"},    // looked up again in C:\, where it is not
      {"C:\\DOS\\PLAIN.TXT", "ARCHIVE "},    // C:\PLAIN.TXT answers for it
      {"MISSING.TXT", "EMPTY"},
      {"A:\\README", "EMPTY"},  // no medium
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(Stored(std::string("GETFATTRIB ") + c.word, "SET FATTR"), c.words);
  }
  // Below the root the name is joined with one backslash.
  fs.SetCurrentDirectory('C', "\\DOS");
  EXPECT_EQ(Stored("GETFATTRIB ONLYHERE.COM", "SET FATTR"), "ARCHIVE ");
  EXPECT_EQ(Stored("GETFATTRIB C:\\PLAIN.TXT", "SET FATTR"), "READONLY ");
  EXPECT_EQ(Stored("GETFATTRIB .", "SET FATTR"), "EMPTY");  // C:\DOS\. is the directory itself
  EXPECT_EQ(Var("FATTR"), "(unset)");
}

TEST_F(FileProgramTest, LastDriveOfTheRunFromC) {
  struct Case {
    const char* drives;  // present drives; lower case: not ready
    char last;
  } cases[] = {
      {"ABCDE", 'E'},
      {"AB", 'B'},
      {"DE", 'B'},
      {"CDeF", 'D'},
      {"CEF", 'C'},
      {"c", 'B'},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 'Z'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drives);
    for (char d = 'A'; d <= 'Z'; ++d) pc.Fs().RemoveDrive(d);
    for (const char* d = c.drives; *d; ++d) pc.Fs().AddDrive(*d, isupper(*d) != 0);
    EXPECT_EQ(Stored("LASTDRIVE", "SET LASTDRV"), std::string(1, c.last));
  }
  EXPECT_EQ(Var("LASTDRV"), "(unset)");
}

TEST_F(FileProgramTest, CurrentDriveAndDirectory) {
  sim::SimFs& fs = pc.Fs();
  fs.AddDirectory("C:\\DOS\\UTIL");
  fs.AddDrive('D');
  fs.AddDirectory("D:\\GAMES");
  fs.SetCurrentDirectory('D', "\\GAMES");
  struct Case {
    char drive;
    const char* dir;
    const char* curdir;
    const char* curdrive;
  } cases[] = {
      {'C', "\\", "\\", "C:"},
      {'C', "\\DOS\\UTIL", "\\DOS\\UTIL", "C:"},
      {'D', "\\GAMES", "\\GAMES", "D:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    fs.SetCurrentDrive(c.drive);
    fs.SetCurrentDirectory(c.drive, c.dir);
    EXPECT_EQ(Stored("currentdir", "CURDIR"), c.curdir);
    EXPECT_EQ(Stored("CurrentDrive", "CURDRIVE"), c.curdrive);
  }
}

// The deepest current directory DOS reports (63 characters with its
// backslash) comes whole, and GETFATTRIB joins the name to it.
TEST_F(FileProgramTest, DeepestCurrentDirectory) {
  sim::SimFs& fs = pc.Fs();
  std::string deep;
  for (char c = 'A'; c <= 'G'; ++c) deep += "\\" + std::string(8, c);
  ASSERT_EQ(deep.size(), 63u);
  fs.AddDirectory("C:" + deep);
  fs.AddFile("C:" + deep + "\\X.TXT", 1, 0x21);
  fs.SetCurrentDirectory('C', deep);
  EXPECT_EQ(Stored("CURRENTDIR", "CURDIR"), deep);
  EXPECT_EQ(Stored("GETFATTRIB x.txt", "SET FATTR"), "ARCHIVE READONLY ");
}

TEST_F(FileProgramTest, UsageScreenHasOneForm) {
  const Vars screen = {
      "TLVFILE   Tolvane File Utility   Version 3.0   December 2026.",
      "Copyright (c) Tolvane developers. Free to use in any batch file.",
      "",
      "  Usage:  TLVFILE command",
      "",
      "Commands are:",
      "  CURRENTDIR",
      "  CURRENTDRIVE",
      "  FILEDIR drive:\\path\\filename.ext or string",
      "  FILEDRIVE drive:\\path\\filename.ext or string",
      "  FILEEXT drive:\\path\\filename.ext or string",
      "  FILESIZE filename.ext",
      "  GETFATTRIB filename.ext",
      "  LASTDRIVE",
      "",
  };
  for (const char* tail : {"", "/?", "/H", "/ALL", "/short", "FOO", "FILESIZES x", "CURRENT"}) {
    SCOPED_TRACE(tail);
    pc.FillScreen(' ', 0x07);
    pc.SetCursor(0, 0);
    RunFile(tail);
    Vars rows;
    for (int r = 1; r <= int(screen.size()); ++r) rows.push_back(Row(r));
    EXPECT_EQ(rows, screen);
    EXPECT_EQ(pc.AttrAt(0, 0), 0x0E);
    EXPECT_EQ(pc.AttrAt(0, 1), 0x0E);
    EXPECT_EQ(pc.AttrAt(2, 3), 0x0A);
    EXPECT_EQ(pc.AttrAt(0, 5), 0x0D);
    for (int r = 6; r < 14; ++r) EXPECT_EQ(pc.AttrAt(2, r), 0x03) << r;
    EXPECT_EQ(pc.CursorRow(), 14);
    EXPECT_EQ(pc.MasterVars(), before);
  }
}

}  // namespace
