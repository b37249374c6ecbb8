// Drive C: and the host: the copy of the batch file's folder, --write,
// --save-drive, the size limit, and the batch file named wrongly.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/pc.h"
#include "platform/sim/sim_fs.h"
#include "platform/sim/sim_pc.h"
#include "tools/batch/host_folder.h"
#include "tools/batch/runner.h"
#include "tools/batch/save_drive.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a scratch folder of its own on the host, with an empty src in it. The process id
// in the name keeps test programs running side by side apart, and SetUp also clears whatever an
// interrupted run left under the same name.
class DriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tlvdrive_test_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "src");
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string P(const std::string& rel) { return (dir_ / rel).string(); }
  void Put(const std::string& rel, const std::string& bytes) {
    fs::create_directories(fs::path(P(rel)).parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // next call reads them.
    std::ofstream(P(rel), std::ios::binary) << bytes;
  }
  // A file that cannot be opened reads as an empty string, so a comparison with "" does not prove
  // that it exists.
  std::string Get(const std::string& rel) {
    std::ifstream in(P(rel), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Every file below `rel` as "path=bytes", folders as "path/", sorted.
  std::string Tree(const std::string& rel) {
    std::vector<std::string> items;
    for (const auto& e : fs::recursive_directory_iterator(P(rel))) {
      std::string path = fs::relative(e.path(), P(rel)).string();
      items.push_back(e.is_directory() ? path + "/" : path + "=" + Get(rel + "/" + path));
    }
    // The directory iterator promises no order. Sorting goes by byte value, which puts capitals
    // before small letters: "long name.txt" comes after "SUB/".
    std::sort(items.begin(), items.end());
    std::string out;
    for (const auto& i : items) out += i + ";";
    return out;
  }
  int Run(std::vector<std::string> args) {
    // Both streams are emptied first, so a check after Run sees the output of that run alone.
    err_.str("");
    out_.str("");
    return batch::RunTlvbatch(args, out_, err_);
  }
  fs::path dir_;
  std::ostringstream out_, err_;
};

TEST_F(DriveTest, WriteBackMakesTheHostFolderHoldWhatTheDriveHolds) {
  Put("src/Keep.txt", "same");
  Put("src/CHANGE.TXT", "old");
  Put("src/GONE.TXT", "bye");
  Put("src/OLDDIR/IN.TXT", "x");
  Put("src/FLIP/A.TXT", "a folder that becomes a file");
  Put("src/SUB/DEEP.TXT", "stays");
  Put("src/long name.txt", "not a DOS name: never touched");
  Put("src/MIXED/not dos.txt", "keeps its folder");
  // A stamp two days old makes a rewrite visible, since writing the file again would set it to the
  // present. It is read back on the next line because the file system may round it.
  fs::last_write_time(P("src/Keep.txt"), fs::file_time_type::clock::now() - std::chrono::hours(48));
  auto keptStamp = fs::last_write_time(P("src/Keep.txt"));

  sim::SimFs simfs;
  batch::HostCopy copy;
  std::string why;
  ASSERT_TRUE(batch::CopyHostFolder(simfs, 'C', P("src"), batch::kDefaultMaxMiB, copy, why)) << why;
  EXPECT_EQ(simfs.FileBytes("C:\\KEEP.TXT"), "same");
  std::string listed;
  for (const auto& e : simfs.Contents('C')) listed += e.path + (e.directory ? "\\;" : ";");
  // Files without a DOS name are left out, so MIXED appears as an empty folder. Their names must
  // not reach the drive, or the write-back could take them for files of its own.
  EXPECT_EQ(listed, "CHANGE.TXT;FLIP\\;FLIP\\A.TXT;GONE.TXT;KEEP.TXT;MIXED\\;OLDDIR\\;OLDDIR\\IN.TXT;SUB\\;SUB\\DEEP.TXT;");
  // The drive as a run might leave it: emptied and filled again.
  simfs.AddDrive('C');
  simfs.AddFileBytes("C:\\KEEP.TXT", "same");
  simfs.AddFileBytes("C:\\CHANGE.TXT", "new");
  simfs.AddFileBytes("C:\\FLIP", "now a file");
  simfs.AddFileBytes("C:\\SUB\\DEEP.TXT", "stays");
  simfs.AddFileBytes("C:\\SUB\\NEW.TXT", "made");
  simfs.AddFileBytes("C:\\NEWDIR\\IN\\X.TXT", "deep");
  simfs.AddDirectory("C:\\EMPTY");
  ASSERT_TRUE(batch::WriteBack(simfs, 'C', copy, why)) << why;
  // Keep.txt keeps its host spelling although the drive calls it KEEP.TXT. FLIP has to lose its
  // folder and contents before a file can take the name, while MIXED stays because it still holds
  // a file the drive never knew.
  EXPECT_EQ(Tree("src"),
            "CHANGE.TXT=new;EMPTY/;FLIP=now a file;Keep.txt=same;MIXED/;MIXED/not dos.txt=keeps its folder;"
            "NEWDIR/;NEWDIR/IN/;NEWDIR/IN/X.TXT=deep;SUB/;SUB/DEEP.TXT=stays;SUB/NEW.TXT=made;"
            "long name.txt=not a DOS name: never touched;");
  // An unchanged file is not written again (the host name and stamp stay).
  EXPECT_EQ(fs::last_write_time(P("src/Keep.txt")), keptStamp);

  // The same drive saved to a folder of its own: DOS names, nothing else.
  ASSERT_TRUE(batch::SaveDrive(simfs, 'C', P("saved"), why)) << why;
  // Without a host copy to go by, the name is KEEP.TXT here, and MIXED is missing because the
  // refilled drive has no such folder.
  EXPECT_EQ(Tree("saved"),
            "CHANGE.TXT=new;EMPTY/;FLIP=now a file;KEEP.TXT=same;NEWDIR/;NEWDIR/IN/;NEWDIR/IN/X.TXT=deep;SUB/;"
            "SUB/DEEP.TXT=stays;SUB/NEW.TXT=made;");
}

// DOS shows a copied file's host date, as DOSBox shows a mounted one's:
// a listing under tlvbatch then agrees with one under DOSBox.
TEST_F(DriveTest, TheCopyKeepsTheHostFilesDates) {
  Put("src/SUB/OLD.TXT", "x");
  struct tm when = {};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 11;
  when.tm_mday = 20;
  when.tm_hour = 9;
  when.tm_min = 30;
  when.tm_sec = 8;
  // A negative value lets mktime work out whether daylight time applies, so the stamp means
  // 09:30:08 local time in any zone.
  when.tm_isdst = -1;
  time_t stamp = mktime(&when);
  for (const char* rel : {"src/SUB/OLD.TXT", "src/SUB"}) {
    struct timespec times[2] = {{stamp, 0}, {stamp, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, P(rel).c_str(), times, 0), 0);
  }
  sim::SimPc pc;
  batch::HostCopy copy;
  std::string why;
  ASSERT_TRUE(batch::CopyHostFolder(pc.Fs(), 'C', P("src"), batch::kDefaultMaxMiB, copy, why)) << why;
  for (const char* name : {"C:\\SUB\\OLD.TXT", "C:\\SUB"}) {
    // The loop runs up to and including strlen, so the terminating zero that DOS needs is stored
    // too.
    for (size_t i = 0; i <= strlen(name); ++i) pc.Poke(0x3000, uint16_t(i), uint8_t(name[i]));
    Regs dta{};
    // Function 1Ah sets the transfer area to DS:DX, here 3100:0, and must come first: find first
    // (4Eh) leaves its result there.
    dta.ah = 0x1A;
    dta.ds = 0x3100;
    pc.Interrupt(0x21, dta);
    Regs find{};
    find.ah = 0x4E;
    // Attribute 10h includes directories in the search; without it C:\SUB would not be found.
    find.cx = 0x10;
    find.ds = 0x3000;
    pc.Interrupt(0x21, find);
    ASSERT_FALSE(find.flags & kFlagCarry) << name;
    // The DOS date packs the years since 1980, the month and the day: 46, 12 and 20 give 5D94h.
    // The time word below counts seconds in steps of two, so 8 seconds are stored as 4.
    EXPECT_EQ(pc.PeekW(0x3100, 0x18), ((2026 - 1980) << 9) | (12 << 5) | 20) << name;
    EXPECT_EQ(pc.PeekW(0x3100, 0x16), (9 << 11) | (30 << 5) | 4) << name;
  }
}

TEST_F(DriveTest, SaveDriveTakesOnlyANewOrEmptyFolder) {
  Put("full/X", "x");
  Put("afile", "x");
  fs::create_directories(P("empty"));
  // An empty string means the folder can be used. Only the last part of the path may be new; its
  // parent has to exist.
  EXPECT_EQ(batch::SaveTargetProblem(P("new")), "");
  EXPECT_EQ(batch::SaveTargetProblem(P("empty")), "");
  EXPECT_NE(batch::SaveTargetProblem(P("full")).find("is not empty"), std::string::npos);
  EXPECT_NE(batch::SaveTargetProblem(P("afile")).find("is a file"), std::string::npos);
  EXPECT_NE(batch::SaveTargetProblem(P("no/such/new")).find("no folder"), std::string::npos);
}

TEST_F(DriveTest, TlvbatchSavesTheDriveAndLeavesTheHostFolderAlone) {
  // The batch file changes only the current directory and a variable, neither of which is a file,
  // so the saved drive must equal the copy that was made of the folder.
  Put("src/RUN.BAT", "@ECHO OFF\r\nCD SUB\r\nSET X=1\r\n");
  Put("src/SUB/A.TXT", "a");
  Put("src/odd name.txt", "left out");
  std::string before = Tree("src");
  ASSERT_EQ(Run({"--headless", "--text", P("s.txt"), "--save-drive", "c=" + P("after"), P("src/RUN.BAT")}), 0)
      << err_.str();
  EXPECT_EQ(Tree("after"), "RUN.BAT=@ECHO OFF\r\nCD SUB\r\nSET X=1\r\n;SUB/;SUB/A.TXT=a;");
  EXPECT_EQ(Tree("src"), before);
  // A second run to the same folder would write over the first: refused
  // before anything runs.
  EXPECT_EQ(Run({"--headless", "--save-drive", "C=" + P("after"), P("src/RUN.BAT")}), 2);
  EXPECT_NE(err_.str().find("after is not empty"), std::string::npos) << err_.str();
  EXPECT_EQ(Run({"--headless", "--save-drive", "D=" + P("d"), P("src/RUN.BAT")}), 2);
  // --write with nothing changed writes nothing.
  ASSERT_EQ(Run({"--headless", "--text", P("s.txt"), "--write", P("src/RUN.BAT")}), 0) << err_.str();
  EXPECT_EQ(Tree("src"), before);
}

TEST_F(DriveTest, ABatchFileNamedWronglyGetsAClearMessage) {
  Put("src/RUN.BAT", "ECHO x\r\n");
  Put("big/RUN.BAT", "ECHO x\r\n");
  // 1100000 bytes lie between 1 MiB (1048576) and 2 MiB (2097152), so the same folder is refused
  // with a limit of 1 and accepted with 2 at the end.
  Put("big/HUGE.DAT", std::string(1100000, 'x'));
  const struct {
    std::vector<std::string> args;
    std::string message;
  } kCases[] = {
      {{P("src")}, P("src") + " is a folder, not a batch file: name the batch file in it, such as " +
                       P("src/RUN.BAT")},
      {{P("src/RUN")}, "no batch file " + P("src/RUN") + " (did you mean " + P("src/RUN.BAT") + "?)"},
      {{P("src/NOPE.BAT")}, "no batch file " + P("src/NOPE.BAT") + ": there is no such file"},
      {{"--max-drive-mib", "1", P("big/RUN.BAT")},
       "drive C: would be a copy of the folder " + P("big") +
           ", which holds more than 1 MiB in DOS-named files: run the batch file from a smaller folder, or raise "
           "the limit with --max-drive-mib N"},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> args = {"--headless"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(Run(args), 2);
    // The whole text is compared, so a change to the prefix, the message or the closing hint must
    // be made here as well.
    EXPECT_EQ(err_.str(), "tlvbatch: " + c.message + "\n(tlvbatch --help lists the options)\n");
  }
  EXPECT_EQ(Run({"--headless", "--text", P("s.txt"), "--max-drive-mib", "2", P("big/RUN.BAT")}), 0) << err_.str();
}

TEST_F(DriveTest, PrintKeysGivesTheBiosWordsAndRunsNothing) {
  EXPECT_EQ(Run({"--print-keys", "--keys", "Enter y \"A\" #011B F1"}), 0) << err_.str();
  // Each word holds the scan code in its high byte and the character in its low byte: Enter is 1Ch
  // with 0Dh. F1 has no character, so its low byte is 0, and #011B gives the word directly.
  EXPECT_EQ(out_.str(), "1C0D\n1579\n1E41\n011B\n3B00\n");
  EXPECT_EQ(Run({"--print-keys", "--keys", "y +500"}), 2);
}

}  // namespace
