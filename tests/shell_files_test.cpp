// The shell's file commands on the simulated PC: what each prints, with
// DOS's messages, and what it leaves on drive C:, the bad input included
// (a file copied onto itself, DEL *.* answered No, RD of a folder that is
// not empty, a wildcard where none may stand).
#include <gtest/gtest.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/sim/sim_fs.h"
#include "tests/shell_fixture.h"
#include "tools/batch/file_words.h"
#include "tools/batch/key_script.h"
#include "tools/batch/shell.h"

namespace {

using Lines = std::vector<std::string>;

// What a case expects of a path after the run: its bytes, kDirectory for
// a directory, kGone for nothing there.
const char* const kDirectory = "<DIR>";
// A null pointer, so it must not reach a std::string; Check turns it into What's "(none)" first.
const char* const kGone = nullptr;

// Null `keys` means that the script has no keys. `rows` must match the whole screen as Rows()
// gives it, while `files` covers just the paths named, so an empty list checks nothing on the
// drive.
struct Case {
  const char* batch;  // after @ECHO OFF
  const char* keys;
  Lines rows;
  std::vector<std::pair<const char*, const char*>> files;
};

// Check is the usual way in: it runs a case, then compares the screen and asks What about each
// path. Run returns void, as an ASSERT inside it needs, and leaves its result in `outcome`.
class ShellFilesTest : public ShellTest {
 protected:
  // A fresh drive C: with A.TXT, B.TXT, SUB\S.TXT, a hidden H.SYS and a
  // read-only RO.TXT; then `batch` runs as C:\T.BAT with `keys`.
  void Run(const std::string& batch, const std::string& keys = "") {
    // The cases of a table share one fixture, so the drive is made anew for each. Otherwise a
    // C.TXT left by one COPY case would match ?.TXT in a later one.
    pc.Fs().AddDrive('C');
    pc.Fs().SetCurrentDrive('C');
    pc.Fs().AddFileBytes("C:\\A.TXT", "alpha\r\n");
    pc.Fs().AddFileBytes("C:\\B.TXT", "beta\r\n");
    pc.Fs().AddFileBytes("C:\\SUB\\S.TXT", "s");
    // The attribute is hidden (02h) plus archive (20h); RO.TXT below has read-only (01h) plus
    // archive.
    pc.Fs().AddFileBytes("C:\\H.SYS", "hid", 0x22);
    pc.Fs().AddFileBytes("C:\\RO.TXT", "ro", 0x21);
    // This comes after the standard files and before T.BAT is added, so a case can add files, map
    // a drive or limit the room before the batch file runs.
    if (setup) setup(pc.Fs());
    std::string text = "@ECHO OFF\r\n";
    // Cases write '\n' between commands and the file gets DOS's CR LF. The last command gets its
    // line end when the file is stored, so "DIR" makes 11 + 3 + 2 = 16 bytes, the size DirLayout
    // expects for T.BAT.
    for (char c : batch) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    pc.Fs().AddFileBytes("C:\\T.BAT", text + "\r\n");
    pc.FillScreen(' ', 7);
    pc.SetCursor(0, 0);
    std::string why;
    // A new script drops any keys the case before did not use, which would otherwise answer this
    // case's questions.
    script = batch::KeyScript{};
    ASSERT_TRUE(script.Parse(keys, why)) << why;
    pc.onKeyWanted = [this](sim::SimPc& p) { return script.HandNext(p); };
    batch::Shell shell(pc);
    outcome = shell.Run("T.BAT", {});
  }
  // The bytes of a file, kDirectory's text for a directory, "(none)".
  std::string What(const std::string& path) {
    // The path is put into the simulated PC's memory, 200h bytes into the shell's segment, because
    // the DOS call takes its address and not a C++ string.
    const uint16_t seg = pc.ShellPsp(), off = 0x200;
    // The loop runs one step past the last character to write the zero byte that ends a path for
    // DOS.
    for (size_t i = 0; i <= path.size(); ++i) pc.Poke(seg, uint16_t(off + i), i < path.size() ? path[i] : 0);
    Regs r{};
    // Function 43h with AL = 0 reads a path's attributes. Unlike an ordinary directory search it
    // also finds hidden files, so "(none)" cannot just mean that the file is hidden.
    r.ax = 0x4300;
    r.ds = seg;
    r.dx = off;
    pc.Interrupt(0x21, r);
    // Carry has to be tested first, since CX holds the attributes only when the call succeeds. Bit
    // 10h then marks a directory, which has no bytes to read.
    if (r.flags & kFlagCarry) return "(none)";
    if (r.cx & 0x10) return kDirectory;
    return pc.Fs().FileBytes(path);
  }
  void Check(const Case& c) {
    SCOPED_TRACE(c.batch);
    Run(c.batch, c.keys ? c.keys : "");
    // An empty `stopped` means that the batch file ran to its end, and did not stop for want of a
    // key, for example.
    EXPECT_EQ(outcome.stopped, "");
    EXPECT_EQ(Rows(), c.rows);
    for (const auto& f : c.files) EXPECT_EQ(What(f.first), f.second ? f.second : "(none)") << f.first;
  }

  // Stays set for each later Run of the same test until it is replaced, and an empty function is
  // skipped. Whatever a lambda captures by reference must outlive those runs.
  std::function<void(sim::SimFs&)> setup;
  batch::KeyScript script;
  batch::Outcome outcome;
};

// Where COPY joins files it reports one file, however many sources it lists. With A.TXT+B.TXT into
// B.TXT the target has been overwritten before its turn as a source, so just A.TXT's bytes and the
// Ctrl-Z remain. In the COPY CON case Backspace removes the x of "thx" and "ere" makes it "there";
// the Ctrl-Z shows as ^Z but is not stored.
TEST_F(ShellFilesTest, Copy) {
  const Case kCases[] = {
      {"COPY A.TXT C.TXT", nullptr, {"        1 file(s) copied"}, {{"C:\\C.TXT", "alpha\r\n"}}},
      {"COPY A.TXT A.TXT",
       nullptr,
       {"File cannot be copied onto itself", "        0 file(s) copied"},
       {{"C:\\A.TXT", "alpha\r\n"}}},
      // The same file by another path is still itself.
      {"CD SUB\nCOPY ..\\A.TXT \\", nullptr, {"File cannot be copied onto itself", "        0 file(s) copied"}, {}},
      {"COPY A.TXT SUB", nullptr, {"        1 file(s) copied"}, {{"C:\\SUB\\A.TXT", "alpha\r\n"}}},
      {"COPY SUB\\S.TXT", nullptr, {"        1 file(s) copied"}, {{"C:\\S.TXT", "s"}}},
      // Wildcards list what they copy; hidden files are not found.
      {"COPY *.TXT SUB\\",
       nullptr,
       {"A.TXT", "B.TXT", "RO.TXT", "        3 file(s) copied"},
       {{"C:\\SUB\\B.TXT", "beta\r\n"}, {"C:\\SUB\\H.SYS", kGone}}},
      {"COPY ?.TXT *.BAK", nullptr, {"A.TXT", "B.TXT", "        2 file(s) copied"}, {{"C:\\B.BAK", "beta\r\n"}}},
      // A directory as the source stands for its files.
      {"MD NEW\nCOPY SUB NEW", nullptr, {"SUB\\S.TXT", "        1 file(s) copied"}, {{"C:\\NEW\\S.TXT", "s"}}},
      // Joined files are text: each up to its Ctrl-Z, one Ctrl-Z at the end.
      {"COPY A.TXT + B.TXT C.TXT",
       nullptr,
       {"A.TXT", "B.TXT", "        1 file(s) copied"},
       {{"C:\\C.TXT", "alpha\r\nbeta\r\n\x1A"}}},
      {"COPY /B A.TXT+B.TXT C.TXT", nullptr, {"A.TXT", "B.TXT", "        1 file(s) copied"}, {{"C:\\C.TXT", "alpha\r\nbeta\r\n"}}},
      {"COPY A.TXT+B.TXT", nullptr, {"A.TXT", "B.TXT", "        1 file(s) copied"}, {{"C:\\A.TXT", "alpha\r\nbeta\r\n\x1A"}}},
      // A wildcard source into one file joins them too.
      {"COPY ?.TXT C.TXT", nullptr, {"A.TXT", "B.TXT", "        1 file(s) copied"}, {{"C:\\C.TXT", "alpha\r\nbeta\r\n\x1A"}}},
      {"COPY A.TXT+B.TXT B.TXT",
       nullptr,
       {"A.TXT", "Content of destination lost before copy", "        1 file(s) copied"},
       {{"C:\\B.TXT", "alpha\r\n\x1A"}}},
      {"COPY /A A.TXT C.TXT", nullptr, {"        1 file(s) copied"}, {{"C:\\C.TXT", "alpha\r\n\x1A"}}},
      {"COPY NOPE.TXT C.TXT",
       nullptr,
       {"File not found - NOPE.TXT", "        0 file(s) copied"},
       {{"C:\\C.TXT", kGone}}},
      {"COPY", nullptr, {"Required parameter missing"}, {}},
      {"COPY /X A.TXT C.TXT", nullptr, {"Invalid switch - /X"}, {{"C:\\C.TXT", kGone}}},
      {"COPY A.TXT B.TXT C.TXT", nullptr, {"Too many parameters - C.TXT"}, {}},
      {"COPY A.TXT NODIR\\C.TXT", nullptr, {"File creation error", "        0 file(s) copied"}, {}},
      // In a batch file COPY overwrites without asking; /-Y asks.
      {"COPY A.TXT B.TXT", nullptr, {"        1 file(s) copied"}, {{"C:\\B.TXT", "alpha\r\n"}}},
      {"COPY /-Y A.TXT B.TXT",
       "n",
       {"Overwrite B.TXT (Yes/No/All)?N", "        0 file(s) copied"},
       {{"C:\\B.TXT", "beta\r\n"}}},
      {"COPY /-Y ?.TXT SUB\\S.TXT",
       "y",
       {"Overwrite SUB\\S.TXT (Yes/No/All)?Y", "A.TXT", "B.TXT", "        1 file(s) copied"},
       {{"C:\\SUB\\S.TXT", "alpha\r\nbeta\r\n\x1A"}}},
      {"COPY A.TXT CON", nullptr, {"alpha", "        1 file(s) copied"}, {}},
      // COPY CON: keys echoed up to Ctrl-Z, Backspace takes one back.
      {"COPY CON NEW.TXT",
       "\"hi\" Enter \"thx\" Backspace \"ere\" Ctrl-Z",
       {"hi", "there^Z", "        1 file(s) copied"},
       {{"C:\\NEW.TXT", "hi\r\nthere"}}},
  };
  for (const Case& c : kCases) Check(c);
}

// A plain copy keeps the source's stamp (57h), as DOS's COPY does; a copy
// the disk has no room for leaves nothing behind.
TEST_F(ShellFilesTest, CopyKeepsTheStampAndLeavesNothingOnAFullDisk) {
  // The process number in the name keeps test runs going on at the same time out of each other's
  // folder.
  std::string host = std::filesystem::temp_directory_path() / ("shellfiles_" + std::to_string(getpid()));
  std::filesystem::create_directories(host);
  std::ofstream(host + "/old.txt") << "old";
  struct tm when = {};
  // Years count from 1900 and months from 0, so these fields are 4 May 1999, 22:30, which DIR
  // prints as 05-04-99 10:30p.
  when.tm_year = 99;
  when.tm_mon = 4;
  when.tm_mday = 4;
  when.tm_hour = 22;
  when.tm_min = 30;
  // A negative value lets mktime work out whether summer time applies. A wrong fixed value could
  // move the stamp by an hour.
  when.tm_isdst = -1;
  struct utimbuf times = {mktime(&when), mktime(&when)};
  ASSERT_EQ(utime((host + "/old.txt").c_str(), &times), 0);
  setup = [&host](sim::SimFs& fs) { fs.MapHostDirectory('D', host); };
  // DIR shows the stamp of the copy on C:, not of the source. The free space is 4,096 bytes below
  // DirLayout's 67,084,288, since OLD.TXT takes one more cluster.
  Check({"COPY D:\\OLD.TXT\nDIR OLD.TXT",
         nullptr,
         {"        1 file(s) copied", "", " Volume in drive C has no label", " Volume Serial Number is 1A2B-3C4D",
          " Directory of C:\\", "", "OLD      TXT         3 05-04-99  10:30p", "        1 file(s)              3 bytes",
          "                      67,080,192 bytes free"},
         {{"C:\\OLD.TXT", "old"}}});
  std::filesystem::remove_all(host);
  // Replaces the mapping of the host folder, which is gone by now. A.TXT has 7 bytes, too many for
  // the room left here, and C.TXT must not stay behind half written.
  setup = [](sim::SimFs& fs) { fs.SetRoom('C', 3); };
  Check({"COPY A.TXT C.TXT", nullptr, {"Insufficient disk space", "        0 file(s) copied"}, {{"C:\\C.TXT", kGone}}});
}

// The question about a whole directory takes a line ended by Enter, so in the DEL SUB case the
// first y can be rubbed out and typed again as Y. The questions of /P take a single key each. DEL
// SUB empties the folder but leaves the folder itself. RO.TXT survives ERASE ?.TXT because its
// name has two letters; the refusal of a read-only file is the DEL RO.TXT case.
TEST_F(ShellFilesTest, Del) {
  const Case kCases[] = {
      {"DEL A.TXT", nullptr, {}, {{"C:\\A.TXT", kGone}, {"C:\\B.TXT", "beta\r\n"}}},
      {"ERASE ?.TXT", nullptr, {}, {{"C:\\A.TXT", kGone}, {"C:\\B.TXT", kGone}, {"C:\\RO.TXT", "ro"}}},
      {"DEL *.*",
       "n Enter",
       {"All files in directory will be deleted!", "Are you sure (Y/N)?n"},
       {{"C:\\A.TXT", "alpha\r\n"}, {"C:\\SUB\\S.TXT", "s"}}},
      // The answer is a line; another answer asks again.
      {"DEL SUB",
       "x Enter y Backspace Y Enter",
       {"All files in directory will be deleted!", "Are you sure (Y/N)?x", "Are you sure (Y/N)?Y"},
       {{"C:\\SUB\\S.TXT", kGone}, {"C:\\SUB", kDirectory}}},
      {"DEL /P ?.TXT",
       "y n",
       {"C:\\A.TXT,    Delete (Y/N)?Y", "C:\\B.TXT,    Delete (Y/N)?N"},
       {{"C:\\A.TXT", kGone}, {"C:\\B.TXT", "beta\r\n"}}},
      {"DEL NOPE.TXT", nullptr, {"File not found"}, {}},
      {"DEL RO.TXT", nullptr, {"Access denied"}, {{"C:\\RO.TXT", "ro"}}},
      {"DEL", nullptr, {"Required parameter missing"}, {}},
      {"DEL /Q A.TXT", nullptr, {"Invalid switch - /Q"}, {{"C:\\A.TXT", "alpha\r\n"}}},
  };
  for (const Case& c : kCases) Check(c);
}

// MD makes one level at a time, so NEW must exist before NEW\DEEP, and NODIR\NEW is refused. RD
// has one message for a missing path, a file, a wildcard and a folder with files in it; the
// current directory alone gets a message of its own.
TEST_F(ShellFilesTest, MdAndRd) {
  const Case kCases[] = {
      {"MD NEW\nMKDIR NEW\\DEEP", nullptr, {}, {{"C:\\NEW\\DEEP", kDirectory}}},
      {"MD SUB", nullptr, {"Unable to create directory"}, {}},
      {"MD A.TXT", nullptr, {"Unable to create directory"}, {{"C:\\A.TXT", "alpha\r\n"}}},
      {"MD NODIR\\NEW", nullptr, {"Unable to create directory"}, {}},
      // A wildcard is no name for a directory: DOS's 39h refuses it.
      {"MD A*.X", nullptr, {"Unable to create directory"}, {{"C:\\A*.X", kGone}}},
      {"MD", nullptr, {"Required parameter missing"}, {}},
      {"MD NEW\nRD NEW", nullptr, {}, {{"C:\\NEW", kGone}}},
      {"RD SUB", nullptr, {"Invalid path, not directory,", "or directory not empty"}, {{"C:\\SUB", kDirectory}}},
      {"RD NOPE", nullptr, {"Invalid path, not directory,", "or directory not empty"}, {}},
      {"RMDIR A.TXT", nullptr, {"Invalid path, not directory,", "or directory not empty"}, {}},
      {"RD S*", nullptr, {"Invalid path, not directory,", "or directory not empty"}, {}},
      {"MD E\nCD E\nRD \\E", nullptr, {"Attempt to remove current directory - \\E"}, {{"C:\\E", kDirectory}}},
  };
  for (const Case& c : kCases) Check(c);
}

// The new name is a bare name, and the file stays in its own folder: SUB\S.TXT becomes SUB\T.TXT.
// A path in the new name is an invalid parameter, and a name already taken leaves the source as it
// was.
TEST_F(ShellFilesTest, Ren) {
  const Case kCases[] = {
      {"REN A.TXT C.TXT", nullptr, {}, {{"C:\\A.TXT", kGone}, {"C:\\C.TXT", "alpha\r\n"}}},
      {"RENAME ?.TXT *.DOC", nullptr, {}, {{"C:\\A.DOC", "alpha\r\n"}, {"C:\\B.DOC", "beta\r\n"}}},
      {"REN SUB\\S.TXT T.TXT", nullptr, {}, {{"C:\\SUB\\T.TXT", "s"}}},
      {"REN A.TXT B.TXT", nullptr, {"Duplicate file name or file not found"}, {{"C:\\A.TXT", "alpha\r\n"}}},
      {"REN NOPE.TXT X.TXT", nullptr, {"Duplicate file name or file not found"}, {}},
      {"REN A.TXT SUB\\C.TXT", nullptr, {"Invalid parameter"}, {{"C:\\A.TXT", "alpha\r\n"}}},
      {"REN A.TXT", nullptr, {"Required parameter missing"}, {}},
  };
  for (const Case& c : kCases) Check(c);
}

// TRUENAME does not need the file to exist. It turns * into question marks and cuts names to eight
// letters and three, so LONGFILENAME.TEXT becomes LONGFILE.TEX. From SUB, ..\..\X climbs above the
// root and is refused.
TEST_F(ShellFilesTest, TypeVolAndTrueName) {
  // A hex escape takes in every hex digit that follows, so this one ends at the t. Text starting
  // with a to f or a digit would need a split string.
  setup = [](sim::SimFs& fs) { fs.AddFileBytes("C:\\Z.TXT", "one\r\n\x1Atwo"); };
  const Case kCases[] = {
      {"TYPE A.TXT\nTYPE sub\\s.txt", nullptr, {"alpha", "s"}, {}},
      {"TYPE Z.TXT", nullptr, {"one"}, {}},  // up to the Ctrl-Z
      {"TYPE NOPE.TXT", nullptr, {"File not found - NOPE.TXT"}, {}},
      {"TYPE *.TXT", nullptr, {"Invalid filename or file not found"}, {}},
      {"TYPE SUB", nullptr, {"Access denied"}, {}},
      {"TYPE", nullptr, {"Required parameter missing"}, {}},
      {"VOL", nullptr, {"", " Volume in drive C has no label", " Volume Serial Number is 1A2B-3C4D"}, {}},
      {"VOL Q:", nullptr, {"Invalid drive specification"}, {}},
      {"TRUENAME sub\\..\\a.txt\nTRUENAME *.*\nTRUENAME LONGFILENAME.TEXT",
       nullptr,
       {"C:\\A.TXT", "C:\\????????.???", "C:\\LONGFILE.TEX"},
       {}},
      {"CD SUB\nTRUENAME\nTRUENAME ..\\..\\X\nTRUENAME Q:X",
       nullptr,
       {"C:\\SUB", "Path not found", "Invalid drive specification"},
       {}},
  };
  for (const Case& c : kCases) Check(c);
  // The label comes back in capitals, and the serial number prints as two groups of four hex
  // digits with leading zeros kept.
  setup = [](sim::SimFs& fs) {
    fs.SetLabel('C', "Work Disk");
    fs.SetSerial('C', 0x0000BEEF);
  };
  Check({"VOL C:", nullptr, {"", " Volume in drive C is WORK DISK", " Volume Serial Number is 0000-BEEF"}, {}});
}

// The hidden H.SYS is left out of the list and the totals, so the sum is 7 + 6 + 2 + 16 = 31
// bytes, but its cluster still counts as used. Clusters are 4,096 bytes, which leaves (16,384 - 6)
// * 4,096 = 67,084,288 free.
TEST_F(ShellFilesTest, DirLayout) {
  // Six files of one cluster each (H.SYS and T.BAT too) out of 16,384.
  Check({"DIR",
         nullptr,
         {"",
          " Volume in drive C has no label",
          " Volume Serial Number is 1A2B-3C4D",
          " Directory of C:\\",
          "",
          "A        TXT         7 01-01-26  12:00p",
          "B        TXT         6 01-01-26  12:00p",
          "SUB          <DIR>     01-01-26  12:00p",
          "RO       TXT         2 01-01-26  12:00p",
          "T        BAT        16 01-01-26  12:00p",
          "        4 file(s)             31 bytes",
          "                      67,084,288 bytes free"},
         {}});
  // The two dot entries are listed but not counted as files. T.BAT is longer than before but still
  // fits one cluster, so the free space is the same.
  Check({"DIR SUB",
         nullptr,
         {"",
          " Volume in drive C has no label",
          " Volume Serial Number is 1A2B-3C4D",
          " Directory of C:\\SUB",
          "",
          ".            <DIR>     01-01-26  12:00p",
          "..           <DIR>     01-01-26  12:00p",
          "S        TXT         1 01-01-26  12:00p",
          "        1 file(s)              1 bytes",
          "                      67,084,288 bytes free"},
         {}});
  // NOPE is no directory, so it is searched for as a file name, and the heading shows the
  // directory searched, without totals after it.
  Check({"DIR NOPE",
         nullptr,
         {"", " Volume in drive C has no label", " Volume Serial Number is 1A2B-3C4D", " Directory of C:\\", "",
          "File not found"},
         {}});
  // This size needs 302 clusters, or 1,236,992 bytes, which takes the free space from 67,084,288
  // down to 65,847,296.
  setup = [](sim::SimFs& fs) { fs.AddFile("C:\\SUB\\BIG.DAT", 1234567); };
  // The root has no match and so gets no heading of its own. The closing total repeats SUB's,
  // being the sum over the directories searched.
  Check({"DIR /S *.DAT",
         nullptr,
         {"",
          " Volume in drive C has no label",
          " Volume Serial Number is 1A2B-3C4D",
          "",
          " Directory of C:\\SUB",
          "",
          "BIG      DAT 1,234,567 01-01-26  12:00p",
          "        1 file(s)      1,234,567 bytes",
          "",
          "Total files listed:",
          "        1 file(s)      1,234,567 bytes",
          "                      65,847,296 bytes free"},
         {}});
}

// Without /O the names come in the order the drive was filled, SUB standing where its S.TXT was
// added. A bare /A lets hidden files in, and so does /A:-D-R, which rules out just directories and
// read-only files. /O puts directories first; /OS sorts the sizes 2, 6 and 7, hence RO.TXT, B.TXT,
// A.TXT. A name without an extension, as in /L A, finds A.TXT.
TEST_F(ShellFilesTest, DirSwitches) {
  const Case kCases[] = {
      {"DIR /B", nullptr, {"A.TXT", "B.TXT", "SUB", "RO.TXT", "T.BAT"}, {}},
      {"DIR /B /A", nullptr, {"A.TXT", "B.TXT", "SUB", "H.SYS", "RO.TXT", "T.BAT"}, {}},
      {"DIR /B /A:H", nullptr, {"H.SYS"}, {}},
      {"DIR /B /A:-D-R", nullptr, {"A.TXT", "B.TXT", "H.SYS", "T.BAT"}, {}},
      {"DIR /B /AD", nullptr, {"SUB"}, {}},
      {"DIR /B /O", nullptr, {"SUB", "A.TXT", "B.TXT", "RO.TXT", "T.BAT"}, {}},
      {"DIR /B /O:-N *.TXT", nullptr, {"RO.TXT", "B.TXT", "A.TXT"}, {}},
      {"DIR /B /OS *.TXT", nullptr, {"RO.TXT", "B.TXT", "A.TXT"}, {}},
      {"DIR /B /OE", nullptr, {"SUB", "T.BAT", "A.TXT", "B.TXT", "RO.TXT"}, {}},
      {"DIR /B /L A", nullptr, {"a.txt"}, {}},
      {"DIR /S /B *.TXT", nullptr, {"C:\\A.TXT", "C:\\B.TXT", "C:\\RO.TXT", "C:\\SUB\\S.TXT"}, {}},
      {"DIR /B NOPE", nullptr, {"File not found"}, {}},
      {"DIR /X", nullptr, {"Invalid switch - /X"}, {}},
      {"DIR /B Q:", nullptr, {"Invalid drive specification"}, {}},
      {"DIR /W *.TXT",
       nullptr,
       {"", " Volume in drive C has no label", " Volume Serial Number is 1A2B-3C4D", " Directory of C:\\", "",
        "A.TXT           B.TXT           RO.TXT", "        3 file(s)             15 bytes",
        "                      67,084,288 bytes free"},
       {}},
  };
  for (const Case& c : kCases) Check(c);
}

// /P stops when a screen is full and goes on after a key.
TEST_F(ShellFilesTest, DirPauses) {
  // Thirty files with the heading and totals need more than one screen of 25 rows but less than
  // two. They also take 30 clusters, so 67,084,288 - 122,880 = 66,961,408 bytes are free.
  setup = [](sim::SimFs& fs) {
    for (int i = 0; i < 30; ++i) fs.AddFileBytes("C:\\MANY\\F" + std::to_string(i) + ".TXT", "x");
  };
  // The script holds one key, so a second pause would find none and `stopped` would not be empty.
  Run("DIR MANY /P", "Space");
  EXPECT_EQ(outcome.stopped, "");
  Lines rows = Rows();
  // An ASSERT, because back() on an empty list is undefined and the test must end before it.
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows.back(), "                      66,961,408 bytes free");
  bool paused = false;
  // The first screen has partly scrolled away, so the pair of lines is looked for at any row.
  // Adding 2 to `i`, not taking 2 from size(), keeps the unsigned sum from wrapping.
  for (size_t i = 0; i + 2 < rows.size(); ++i) {
    paused = paused || (rows[i] == "Press any key to continue . . ." && rows[i + 2] == "(continuing C:\\MANY)");
  }
  EXPECT_TRUE(paused);
}

// The words the commands read: templates as REN and COPY apply them, the
// names and switches of a tail, the question DEL asks for.
TEST(FileWords, TemplatesSwitchesAndWildcards) {
  // A question mark takes the name's letter at the same place and a star the rest of that part. So
  // ?X*.* on ABCDEF.TXT keeps A, puts X over B and goes on with CDEF, while A?.T on XYZ.TXT takes
  // just the Y. An empty extension leaves no dot behind.
  const struct {
    const char* pattern;
    const char* name;
    const char* made;
  } kTemplates[] = {
      {"*.DOC", "LETTER.TXT", "LETTER.DOC"}, {"?X*.*", "ABCDEF.TXT", "AXCDEF.TXT"}, {"*.", "README.TXT", "README"},
      {"NEW.*", "A.B", "NEW.B"},             {"A?.T", "XYZ.TXT", "AY.T"},            {"*.???", "LONGNAME", "LONGNAME"},
  };
  for (const auto& t : kTemplates) EXPECT_EQ(batch::ApplyTemplate(t.pattern, t.name), t.made) << t.pattern;

  // A comma parts names as a space does, and a slash starts a switch even straight after a name.
  // Switches come back in capitals without the slash, in the order typed.
  batch::FileArgs a = batch::ParseFileArgs(" A.TXT/b,B.TXT  /-y /a:d");
  EXPECT_EQ(a.names, (Lines{"A.TXT", "B.TXT"}));
  EXPECT_EQ(a.switches, (Lines{"B", "-Y", "A:D"}));

  // Just the part after the last backslash counts, and both name and extension must be wild. A
  // lone star has no extension and so is not enough.
  for (const char* all : {"*.*", "????????.???", "C:\\SUB\\*.*", "*.???"}) EXPECT_TRUE(batch::AllWildcards(all)) << all;
  for (const char* some : {"*", "*.TXT", "A*.*", "SUB", "C:\\"}) EXPECT_FALSE(batch::AllWildcards(some)) << some;
  EXPECT_EQ(batch::Thousands(0), "0");
  EXPECT_EQ(batch::Thousands(999), "999");
  EXPECT_EQ(batch::Thousands(1000), "1,000");
  EXPECT_EQ(batch::Thousands(67084288), "67,084,288");
}

}  // namespace
