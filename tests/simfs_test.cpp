// The simulated file system at register level, as a program sees it
// through int 21h.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sim/sim_fs.h"
#include "tests/sim_fixture.h"

namespace {

constexpr uint16_t kBuf = 0x5000;  // names and data, far from the model's own blocks
constexpr uint16_t kDta = 0x5100;

class SimFsTest : public SimTest {
 protected:
  SimFsTest() {
    sim::SimFs& fs = pc.Fs();
    fs.AddFile("C:\\DOS\\COMMAND.COM", 54645);
    fs.AddFile("C:\\DOS\\EDIT.COM", 413);
    fs.AddFile("C:\\DOS\\READONLY.TXT", 10, 0x21);
    fs.AddFile("C:\\DOS\\HIDDEN.SYS", 7, 0x06);
    fs.AddDirectory("C:\\DOS\\UTIL");
    fs.AddFile("C:\\DISK.LBL", 0, 0x08);
    fs.AddFileBytes("C:\\HELLO.TXT", "hello world");
  }

  // One int 21h request; a name goes to kBuf and DS:DX points at it.
  Regs Dos(uint16_t ax, const std::string& name = "", uint16_t cx = 0, uint16_t bx = 0) {
    for (size_t i = 0; i <= name.size(); ++i) pc.Poke(kBuf, uint16_t(i), i < name.size() ? uint8_t(name[i]) : 0);
    Regs r{};
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.ds = kBuf;
    r.dx = 0;
    r.flags = kFlagCarry;
    pc.Interrupt(0x21, r);
    return r;
  }
  // 42h: DX:AX is the new position.
  uint32_t Seek(uint16_t handle, uint8_t method, uint32_t offset) {
    Regs r{};
    r.ax = uint16_t(0x4200 | method);
    r.bx = handle;
    r.cx = uint16_t(offset >> 16);
    r.dx = uint16_t(offset);
    pc.Interrupt(0x21, r);
    EXPECT_EQ(Error(r), 0);
    return uint32_t(r.dx) << 16 | r.ax;
  }
  static uint16_t Error(const Regs& r) { return (r.flags & kFlagCarry) ? r.ax : 0; }
  std::string Z(uint16_t seg, uint16_t off) const {
    std::string s;
    while (char c = char(pc.Peek(seg, off++))) s += c;
    return s;
  }
  // Every name a search finds, first to last.
  std::vector<std::string> Search(const std::string& path, uint8_t attr) {
    Regs r{};
    r.ah = 0x1A;
    r.ds = kDta;
    pc.Interrupt(0x21, r);
    std::vector<std::string> names;
    for (Regs f = Dos(0x4E00, path, attr); Error(f) == 0; f = Dos(0x4F00)) names.push_back(Z(kDta, 0x1E));
    return names;
  }
};

TEST_F(SimFsTest, OpenResolvesPathsAndRefusesWhatDosRefuses) {
  pc.Fs().SetCurrentDirectory('C', "\\DOS");
  struct Case {
    const char* name;
    uint8_t mode;
    uint16_t error;
  } cases[] = {
      {"C:\\DOS\\COMMAND.COM", 2, 0},
      {"c:\\dos\\command.com", 2, 0},
      {"COMMAND.COM", 2, 0},    // from the current directory
      {"C:COMMAND.COM", 2, 0},  // the drive's current directory
      {"..\\HELLO.TXT", 2, 0},
      {"\\DOS\\.\\UTIL\\..\\EDIT.COM", 2, 0},
      {"C:/DOS/EDIT.COM", 2, 0},  // DOS takes the slash too
      {"HIDDEN.SYS", 2, 0},       // open finds hidden and system files
      {"COMMAND.COMX", 2, 0},     // cut to 8.3 as DOS does
      {"READONLYXYZ.TXT", 0, 0},
      {"READONLY.TXT", 0, 0},
      {"READONLY.TXT", 2, 0x05},
      {"READONLY.TXT", 1, 0x05},
      {"C:\\DOS", 0, 0x05},  // a directory
      {"UTIL", 2, 0x05},
      {"*.COM", 2, 0x02},  // no file has a wildcard name
      {"EDIT.CO?", 0, 0x02},
      {"MISSING.TXT", 2, 0x02},
      {"A.B.C", 2, 0x02},
      {"C:\\DISK.LBL", 0, 0x02},  // a volume label is no file
      {"C:\\", 0, 0x02},          // the root has no entry
      {"C:\\NODIR\\EDIT.COM", 2, 0x03},
      {"C:\\DOS\\\\EDIT.COM", 2, 0},  // a doubled separator counts as one
      {"..\\DOS\\\\EDIT.COM", 2, 0},
      {"C:\\\\DOS\\EDIT.COM", 2, 0x03},  // but not at the start
      {"C:\\DOS\\", 2, 0x03},
      {"C:\\..\\HELLO.TXT", 2, 0x03},
      {"C:\\DOS\\EDIT.COM\\X", 2, 0x03},  // a file is no directory
      {"Q:\\HELLO.TXT", 2, 0x03},
      {"EDIT.COM", 3, 0x0C},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Regs r = Dos(uint16_t(0x3D00 | c.mode), c.name);
    EXPECT_EQ(Error(r), c.error);
    if (Error(r) == 0) {
      EXPECT_EQ(Error(Dos(0x3E00, "", 0, r.ax)), 0);
    }
  }
}

// NUL and CON open in any directory that exists and with any extension,
// and hold nothing: a seek to the end gives 0, a read no bytes, and a write
// takes everything.
// CON reads the keyboard (sim_fs_handles_test.cpp); the others read
// nothing here.
TEST_F(SimFsTest, DeviceNamesOpenAsEmptyDevices) {
  for (const char* name : {"NUL", "aux", "C:\\DOS\\NUL.TXT", "\\PRN.X", "COM4.DAT", "lpt2"}) {
    SCOPED_TRACE(name);
    Regs open = Dos(0x3D02, name);
    ASSERT_EQ(Error(open), 0);
    EXPECT_EQ(Seek(open.ax, 2, 0), 0u);
    EXPECT_EQ(Dos(0x3F00, "", 5, open.ax).ax, 0);
    EXPECT_EQ(Dos(0x4000, "abc", 3, open.ax).ax, 3);
    EXPECT_EQ(Seek(open.ax, 2, 0), 0u);
    EXPECT_EQ(Error(Dos(0x3E00, "", 0, open.ax)), 0);
  }
  EXPECT_EQ(Error(Dos(0x3D02, "C:\\NODIR\\NUL")), 0x03);
  EXPECT_EQ(Error(Dos(0x3D02, "NULL")), 0x02);
}

TEST_F(SimFsTest, SeekReadAndWriteMoveOneFilePointer) {
  pc.Fs().AddFile("C:\\BIG.DAT", 70000);
  uint16_t big = Dos(0x3D00, "C:\\BIG.DAT").ax;
  EXPECT_EQ(Seek(big, 2, 0), 70000u);
  EXPECT_EQ(Seek(big, 1, uint32_t(-1000)), 69000u);

  uint16_t h = Dos(0x3D02, "C:\\HELLO.TXT").ax;
  EXPECT_NE(h, big);
  EXPECT_EQ(Seek(h, 0, 6), 6u);
  EXPECT_EQ(Dos(0x3F00, "", 100, h).ax, 5);  // reads into kBuf
  EXPECT_EQ(Z(kBuf, 0).substr(0, 5), "world");
  EXPECT_EQ(Dos(0x3F00, "", 100, h).ax, 0);  // at the end

  Seek(h, 0, 0);
  EXPECT_EQ(Dos(0x4000, "HELLO", 5, h).ax, 5);
  EXPECT_EQ(pc.Fs().FileBytes("C:\\HELLO.TXT"), "HELLO world");
  EXPECT_EQ(Dos(0x4000, "", 0, h).ax, 0);  // no bytes: the file ends at the pointer
  EXPECT_EQ(pc.Fs().FileBytes("C:\\HELLO.TXT"), "HELLO");

  EXPECT_EQ(Error(Dos(0x4000, "x", 1, big)), 0x05);  // opened for reading only
  EXPECT_EQ(Error(Dos(0x3E00, "", 0, h)), 0);
  EXPECT_EQ(Error(Dos(0x3E00, "", 0, h)), 0x06);
  EXPECT_EQ(Error(Dos(0x3F00, "", 1, h)), 0x06);
  EXPECT_EQ(Error(Dos(0x4202, "", 0, 19)), 0x06);
  EXPECT_EQ(Error(Dos(0x4202, "", 0, 300)), 0x06);
}

TEST_F(SimFsTest, HandlesRunOutAndGoWithTheirRunOrDrive) {
  std::vector<uint16_t> handles;
  RunCore([&] {
    for (int i = 0; i < 15; ++i) {
      Regs r = Dos(0x3D00, "C:\\HELLO.TXT");
      ASSERT_EQ(Error(r), 0);
      handles.push_back(r.ax);
    }
    EXPECT_EQ(Error(Dos(0x3D00, "C:\\HELLO.TXT")), 0x04);  // 20 handles, 5 of them the devices'
  });
  EXPECT_EQ(handles.front(), 5);
  EXPECT_EQ(handles.back(), 19);
  uint16_t next = 0;
  RunCore([&] { next = Dos(0x3D00, "C:\\HELLO.TXT").ax; });  // the last run left them open
  EXPECT_EQ(next, 5);

  pc.Fs().AddDrive('D');
  pc.Fs().AddFile("D:\\X.TXT", 3);
  uint16_t onD = Dos(0x3D00, "D:\\X.TXT").ax;
  pc.Fs().RemoveDrive('D');
  EXPECT_EQ(Error(Dos(0x3F00, "", 1, onD)), 0x06);
}

TEST_F(SimFsTest, SearchesFollowWildcardsAndAttributes) {
  using V = std::vector<std::string>;
  struct Case {
    const char* path;
    uint8_t attr;
    V names;
  } cases[] = {
      {"C:\\DOS\\*.*", 0x00, {"COMMAND.COM", "EDIT.COM", "READONLY.TXT"}},
      {"C:\\DOS\\*.*", 0x02, {"COMMAND.COM", "EDIT.COM", "READONLY.TXT"}},  // hidden alone: system still out
      {"C:\\DOS\\*.*", 0x06, {"COMMAND.COM", "EDIT.COM", "READONLY.TXT", "HIDDEN.SYS"}},
      {"C:\\DOS\\*.*", 0x10, {".", "..", "COMMAND.COM", "EDIT.COM", "READONLY.TXT", "UTIL"}},
      {"C:\\DOS\\*.*", 0x3F, {".", "..", "COMMAND.COM", "EDIT.COM", "READONLY.TXT", "HIDDEN.SYS", "UTIL"}},
      {"c:\\dos\\*", 0x10, {".", "..", "UTIL"}},  // no extension
      {"C:\\DOS\\*.COM", 0x00, {"COMMAND.COM", "EDIT.COM"}},
      {"C:\\DOS\\????.COM", 0x00, {"EDIT.COM"}},  // `?` matches a blank too
      {"C:\\DOS\\E*X.*", 0x00, {"EDIT.COM"}},     // after `*` the field counts for nothing
      {"C:\\DOS\\EDIT.COM", 0x00, {"EDIT.COM"}},
      {"C:\\DOS\\..", 0x10, {".."}},
      {"C:\\*.*", 0x08, {"DISK.LBL"}},  // the label alone when asked for alone
      {"C:\\*.*", 0x3F, {"DOS", "DISK.LBL", "HELLO.TXT"}},
      {"C:\\*.*", 0x00, {"HELLO.TXT"}},
      {"C:\\DOS\\*.BAT", 0x3F, {}},
      {"C:\\NODIR\\*.*", 0x3F, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Search(c.path, c.attr), c.names);
  }
  EXPECT_EQ(Error(Dos(0x4E00, "C:\\DOS\\*.BAT", 0x3F)), 0x12);
  EXPECT_EQ(Error(Dos(0x4E00, "C:\\NODIR\\*.*", 0x3F)), 0x03);
}

TEST_F(SimFsTest, FoundEntryFillsTheDta) {
  Search("C:\\DOS\\READONLY.TXT", 0);
  EXPECT_EQ(pc.Peek(kDta, 0x15), 0x21);
  EXPECT_EQ(pc.PeekW(kDta, 0x16), 12 << 11);                             // 12:00:00
  EXPECT_EQ(pc.PeekW(kDta, 0x18), ((2026 - 1980) << 9) | (1 << 5) | 1);  // 1 January 2026
  EXPECT_EQ(pc.PeekW(kDta, 0x1A), 10);
  EXPECT_EQ(pc.PeekW(kDta, 0x1C), 0);
  EXPECT_EQ(Z(kDta, 0x1E), "READONLY.TXT");
}

TEST_F(SimFsTest, AttributesOfFilesAndDirectories) {
  struct Case {
    const char* name;
    uint16_t error;
    uint16_t attr;
  } cases[] = {
      {"C:\\DOS\\COMMAND.COM", 0, 0x20},
      {"C:\\DOS\\READONLY.TXT", 0, 0x21},
      {"C:\\DOS\\HIDDEN.SYS", 0, 0x06},
      {"C:\\DOS", 0, 0x10},
      {"C:\\DOS\\UTIL\\.", 0, 0x10},
      {"C:\\", 0x02, 0},
      {"C:\\DOS\\..", 0x02, 0},
      {"C:\\DOS\\NONE", 0x02, 0},
      {"C:\\\\DOS", 0x03, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Regs r = Dos(0x4300, c.name);
    EXPECT_EQ(Error(r), c.error);
    if (c.error == 0) {
      EXPECT_EQ(r.cx, c.attr);
    }
  }
  EXPECT_EQ(Error(Dos(0x4301, "C:\\DOS\\EDIT.COM", 0x03)), 0);
  EXPECT_EQ(Dos(0x4300, "C:\\DOS\\EDIT.COM").cx, 0x03);
  EXPECT_EQ(Error(Dos(0x4301, "C:\\DOS\\EDIT.COM", 0x10)), 0x05);
}

TEST_F(SimFsTest, CurrentDriveDirectoryAndFreeSpace) {
  pc.Fs().AddDrive('D');
  pc.Fs().AddDirectory("D:\\GAMES\\OLD");
  pc.Fs().SetCurrentDirectory('D', "\\games\\old");
  pc.Fs().SetCurrentDrive('d');
  EXPECT_EQ(Dos(0x1900).al, 3);
  struct Case {
    uint8_t drive;
    uint16_t error;
    const char* dir;
  } cases[] = {{0, 0, "GAMES\\OLD"}, {3, 0, ""}, {4, 0, "GAMES\\OLD"}, {5, 0x0F, ""}, {27, 0x0F, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.drive));
    Regs r{};
    r.ah = 0x47;
    r.dl = c.drive;
    r.ds = kBuf;
    r.si = 0x10;
    r.flags = kFlagCarry;
    pc.Poke(kBuf, 0x10, 0);
    pc.Interrupt(0x21, r);
    EXPECT_EQ(Error(r), c.error);
    EXPECT_EQ(Z(kBuf, 0x10), c.dir);
  }
  EXPECT_EQ(Error(Dos(0x3D00, "..\\..\\X.TXT")), 0x02);  // relative to D:\GAMES\OLD, and D:\X.TXT is missing

  Regs space{};
  space.ah = 0x36;
  space.dl = 3;
  pc.Interrupt(0x21, space);
  EXPECT_EQ(space.ax, 8);
  EXPECT_EQ(space.cx, 512);
  EXPECT_EQ(space.dx, 16384);
  EXPECT_EQ(space.bx, 16384 - 18);  // 4 KiB clusters: 14 for COMMAND.COM, one each for four small files
  for (uint8_t drive : {5, 26, 27, 255}) {
    Regs none{};
    none.ah = 0x36;
    none.dl = drive;
    pc.Interrupt(0x21, none);
    EXPECT_EQ(none.ax, 0xFFFF) << int(drive);
  }
}

TEST_F(SimFsTest, ADriveThatIsNotReadyIsACriticalError) {
  pc.Fs().AddDrive('A', false);
  // Without the program's handler DOS would prompt; the model stops there.
  EXPECT_THROW(Dos(0x3D00, "A:\\X"), sim::Failure);
  Regs space{};
  space.ah = 0x36;
  space.dl = 1;
  EXPECT_THROW(pc.Interrupt(0x21, space), sim::Failure);

  sim::RunResult run = RunCore([&] {
    pc.Interrupt(0x21, space);
    EXPECT_EQ(space.ax, 0xFFFF);
    EXPECT_EQ(Error(Dos(0x3D02, "A:\\X")), 0x15);
    EXPECT_EQ(Error(Dos(0x4300, "A:\\X")), 0x15);
    EXPECT_EQ(Error(Dos(0x4E00, "A:*.*", 0x3F)), 0x15);
    Regs dir{};
    dir.ah = 0x47;
    dir.dl = 1;
    dir.ds = kBuf;
    pc.Interrupt(0x21, dir);
    EXPECT_EQ(Error(dir), 0);  // the current directory needs no medium
  });
  EXPECT_TRUE(run.failure.empty()) << run.failure;
}

TEST_F(SimFsTest, CreateMakesOrEmptiesAFileOpenForWriting) {
  pc.Fs().SetCurrentDirectory('C', "\\DOS");
  struct Case {
    const char* name;
    uint16_t error;
  } cases[] = {
      {"C:\\NEW.TXT", 0},     {"new2.txt", 0},  // in the current directory
      {"C:\\HELLO.TXT", 0},                     // emptied
      {"READONLY.TXT", 0x05},                   // a read-only file stays
      {"C:\\DOS", 0x05},                        // a directory
      {"UTIL\\..", 0x05},     {"C:\\NODIR\\X.TXT", 0x03},
      {"C:\\DOS\\", 0x03},    {"*.TXT", 0x03},
      {"Q:\\X.TXT", 0x03},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Regs r = Dos(0x3C00, c.name, 0x00);
    EXPECT_EQ(Error(r), c.error);
    if (Error(r) == 0) {
      EXPECT_EQ(Dos(0x4000, "abc", 3, r.ax).ax, 3);
      EXPECT_EQ(Error(Dos(0x3E00, "", 0, r.ax)), 0);
    }
  }
  EXPECT_EQ(pc.Fs().FileBytes("C:\\HELLO.TXT"), "abc");
  EXPECT_EQ(pc.Fs().FileBytes("C:\\DOS\\NEW2.TXT"), "abc");
  EXPECT_EQ(pc.Fs().FileBytes("C:\\DOS\\READONLY.TXT").size(), 10u);
  EXPECT_EQ(Dos(0x4300, "C:\\NEW.TXT").cx, 0x20);
  EXPECT_EQ(Error(Dos(0x3C00, "C:\\HIDE.TXT", 0x02)), 0);
  EXPECT_EQ(Dos(0x4300, "C:\\HIDE.TXT").cx, 0x22);
}

TEST_F(SimFsTest, DeleteAndRename) {
  struct Case {
    const char* name;
    uint16_t error;
  } deletes[] = {
      {"C:\\DOS\\EDIT.COM", 0},        {"C:\\DOS\\EDIT.COM", 0x02}, {"C:\\DOS\\*.COM", 0x02},
      {"C:\\DOS\\READONLY.TXT", 0x05}, {"C:\\DOS\\UTIL", 0x05},     {"C:\\NODIR\\X", 0x03},
  };
  for (const Case& c : deletes) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Error(Dos(0x4100, c.name)), c.error);
  }
  uint16_t h = Dos(0x3D00, "C:\\DOS\\COMMAND.COM").ax;
  EXPECT_EQ(Error(Dos(0x4100, "C:\\DOS\\COMMAND.COM")), 0);
  EXPECT_EQ(Error(Dos(0x3F00, "", 1, h)), 0x06);  // the open handle lost its file

  struct Rename {
    const char* from;
    const char* to;
    uint16_t error;
  } renames[] = {
      {"C:\\HELLO.TXT", "C:\\GREET.TXT", 0},
      {"C:\\GREET.TXT", "C:\\DOS\\UTIL\\G.TXT", 0},  // moved within the drive
      {"C:\\GREET.TXT", "C:\\X.TXT", 0x02},
      {"C:\\DOS\\UTIL\\G.TXT", "C:\\DOS\\READONLY.TXT", 0x05},  // the new name is taken
      {"C:\\DOS\\UTIL", "C:\\UTIL2", 0x05},
      {"C:\\DOS\\UTIL\\G.TXT", "C:\\NODIR\\G.TXT", 0x03},
      {"C:\\DOS\\UTIL\\G.TXT", "D:\\G.TXT", 0x11},
      {"C:\\DOS\\READONLY.TXT", "C:\\RO.TXT", 0},  // read-only files can be renamed
  };
  pc.Fs().AddDrive('D');
  for (const Rename& c : renames) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    std::string to = c.to;
    for (size_t i = 0; i <= to.size(); ++i) pc.Poke(kBuf, uint16_t(0x80 + i), i < to.size() ? uint8_t(to[i]) : 0);
    std::string from = c.from;
    for (size_t i = 0; i <= from.size(); ++i) pc.Poke(kBuf, uint16_t(i), i < from.size() ? uint8_t(from[i]) : 0);
    Regs r{};
    r.ah = 0x56;
    r.ds = kBuf;
    r.dx = 0;
    r.es = kBuf;
    r.di = 0x80;
    r.flags = kFlagCarry;
    pc.Interrupt(0x21, r);
    EXPECT_EQ(Error(r), c.error);
  }
  EXPECT_EQ(pc.Fs().FileBytes("C:\\DOS\\UTIL\\G.TXT"), "hello world");
  EXPECT_EQ(Dos(0x4300, "C:\\RO.TXT").cx, 0x21);
  EXPECT_EQ(Error(Dos(0x4300, "C:\\HELLO.TXT")), 0x02);
}

// A drive with little room left: a write stores what fits and says so,
// with no error, as DOS does on a full disk; overwriting needs no room.
TEST_F(SimFsTest, AFullDriveTakesWhatFits) {
  pc.Fs().SetRoom('C', 5);
  uint16_t h = Dos(0x3D02, "C:\\HELLO.TXT").ax;
  EXPECT_EQ(Seek(h, 0, 8), 8u);
  Regs r = Dos(0x4000, "0123456789", 10, h);
  EXPECT_EQ(Error(r), 0);
  EXPECT_EQ(r.ax, 8);  // three over "rld", five new
  EXPECT_EQ(pc.Fs().FileBytes("C:\\HELLO.TXT"), "hello wo01234567");
  r = Dos(0x4000, "x", 1, h);
  EXPECT_EQ(Error(r), 0);
  EXPECT_EQ(r.ax, 0);
  Seek(h, 0, 0);
  EXPECT_EQ(Dos(0x4000, "HELLO", 5, h).ax, 5);
  EXPECT_EQ(pc.Fs().FileBytes("C:\\HELLO.TXT"), "HELLO wo01234567");
}

TEST_F(SimFsTest, HostDirectoryIsADriveOfItsOwn) {
  std::string root = std::filesystem::temp_directory_path() / ("simfs_" + std::to_string(getpid()));
  std::filesystem::create_directories(root + "/sub/deep");
  std::ofstream(root + "/readme.txt") << "12345";
  std::ofstream(root + "/LongFileName.txt") << "x";  // not 8.3: left out
  pc.Fs().MapHostDirectory('E', root);

  // A mounted folder's root has DOSBox's label first, then lists `.` and
  // `..` like any directory, and a search for `.` or `..` finds the
  // directory they name by its own name.
  using V = std::vector<std::string>;
  EXPECT_EQ(Search("E:\\*.*", 0x3F), (V{"E_DRIVE", ".", "..", "README.TXT", "SUB"}));
  EXPECT_EQ(Search("E:\\*.*", 0x08), (V{"E_DRIVE"}));
  EXPECT_EQ(Search("E:\\*.*", 0x00), (V{"README.TXT"}));
  pc.Fs().SetCurrentDirectory('E', "SUB\\DEEP");
  EXPECT_EQ(Search("E:..", 0x3F), (V{"SUB"}));
  EXPECT_EQ(Search("E:.", 0x3F), (V{"DEEP"}));
  EXPECT_EQ(Search("E:..", 0x00), (V{}));  // a directory still wants its bit
  EXPECT_EQ(Dos(0x4300, "e:\\readme.txt").cx, 0x20);
  EXPECT_EQ(Dos(0x4300, "E:\\SUB").cx, 0x30);
  Regs open = Dos(0x3D02, "E:\\README.TXT");  // opens for writing, as a mounted folder does
  ASSERT_EQ(Error(open), 0);
  EXPECT_EQ(Seek(open.ax, 2, 0), 5u);
  Seek(open.ax, 0, 0);
  EXPECT_EQ(Dos(0x3F00, "", 5, open.ax).ax, 5);
  EXPECT_EQ(Z(kBuf, 0).substr(0, 5), "12345");
  EXPECT_EQ(Error(Dos(0x4000, "x", 1, open.ax)), 0x05);  // but the host file stays as it is
  Dos(0x3E00, "", 0, open.ax);
  EXPECT_EQ(Error(Dos(0x3D02, "E:\\SUB")), 0x05);
  std::filesystem::remove_all(root);
}

}  // namespace

namespace {

class SimFsDirsTest : public SimFsTest {
 protected:
  // 60h: DS:SI the name, ES:DI the answer.
  std::string TrueName(const std::string& name, uint16_t& error) {
    for (size_t i = 0; i <= name.size(); ++i) pc.Poke(kBuf, uint16_t(i), i < name.size() ? uint8_t(name[i]) : 0);
    Regs r{};
    r.ax = 0x6000;
    r.ds = kBuf;
    r.es = kBuf;
    r.di = 0x200;
    pc.Interrupt(0x21, r);
    error = Error(r);
    return error ? "" : Z(kBuf, 0x200);
  }
};

TEST_F(SimFsDirsTest, DirectoriesMadeAndRemoved) {
  pc.Fs().AddDirectory("C:\\DOS\\UTIL\\DEEP");
  pc.Fs().SetCurrentDirectory('C', "\\DOS\\UTIL\\DEEP");
  const struct {
    uint16_t ax;
    const char* name;
    uint16_t error;
  } kCases[] = {
      {0x3900, "C:\\NEW", 0},         {0x3900, "C:\\NEW", 0x05},       {0x3900, "C:\\NODIR\\X", 0x03},
      {0x3900, "C:\\A*.X", 0x03},     {0x3900, "C:\\HELLO.TXT", 0x05}, {0x3900, "C:\\DOS\\.", 0x05},
      {0x3900, "Q:\\NEW", 0x03},      {0x3900, "..\\SIDE", 0},         {0x3A00, "C:\\DOS\\UTIL\\SIDE", 0},
      {0x3A00, "C:\\DOS", 0x05},      {0x3A00, "C:\\HELLO.TXT", 0x03}, {0x3A00, "C:\\NEW", 0},
      {0x3A00, "C:\\NEW", 0x03},      {0x3A00, "C:\\", 0x03},          {0x3A00, "C:\\DOS\\UTIL\\DEEP", 0x10},
      {0x3A00, ".", 0x10},            {0x3A00, "C:\\DO?", 0x03},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Error(Dos(c.ax, c.name)), c.error);
  }
  EXPECT_EQ(Search("C:\\DOS\\UTIL\\*.*", 0x10), (std::vector<std::string>{".", "..", "DEEP"}));
}

TEST_F(SimFsDirsTest, TrueNames) {
  pc.Fs().SetCurrentDirectory('C', "\\DOS\\UTIL");
  pc.Fs().AddDrive('D');
  const struct {
    const char* name;
    const char* full;
    uint16_t error;
  } kCases[] = {
      {"x.txt", "C:\\DOS\\UTIL\\X.TXT", 0},
      {"..\\..\\hello.txt", "C:\\HELLO.TXT", 0},
      {"\\nodir\\longfilename.text", "C:\\NODIR\\LONGFILE.TEX", 0},  // not looked for
      {"*.*", "C:\\DOS\\UTIL\\????????.???", 0},
      {"A*.T?", "C:\\DOS\\UTIL\\A???????.T?", 0},
      {".", "C:\\DOS\\UTIL", 0},
      {"C:\\DOS\\\\EDIT.COM", "C:\\DOS\\EDIT.COM", 0},
      {"D:x", "D:\\X", 0},
      {"C:\\", "C:\\", 0},
      {"..\\..\\..", "", 0x03},
      {"\\\\DOS", "", 0x03},
      {"A.B.C", "", 0x02},
      {"Q:X", "", 0x0F},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    uint16_t error;
    EXPECT_EQ(TrueName(c.name, error), c.full);
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(SimFsDirsTest, StampsLabelsSerialAndTransferArea) {
  Regs open = Dos(0x3D00, "C:\\HELLO.TXT");
  ASSERT_EQ(Error(open), 0);
  Regs get = Dos(0x5700, "", 0, open.ax);
  EXPECT_EQ(get.cx, 12 << 11);
  EXPECT_EQ(get.dx, ((2026 - 1980) << 9) | (1 << 5) | 1);
  Regs set{};
  set.ax = 0x5701;
  set.bx = open.ax;
  set.cx = 0x1234;
  set.dx = 0x5678;
  pc.Interrupt(0x21, set);
  EXPECT_EQ(Error(set), 0);
  get = Dos(0x5700, "", 0, open.ax);
  EXPECT_EQ(get.cx, 0x1234);
  EXPECT_EQ(get.dx, 0x5678);
  EXPECT_EQ(Error(Dos(0x5702, "", 0, open.ax)), 0x01);
  Dos(0x3E00, "", 0, open.ax);
  EXPECT_EQ(Error(Dos(0x5700, "", 0, open.ax)), 0x06);

  // A label is found alone by attribute 08h, first of the root, and with
  // a dot after its eighth character.
  pc.Fs().AddDrive('D');
  pc.Fs().AddFile("D:\\A.TXT", 1);
  pc.Fs().SetLabel('D', "LongLabel12");
  pc.Fs().SetSerial('D', 0x12345678);
  using V = std::vector<std::string>;
  EXPECT_EQ(Search("D:\\*.*", 0x08), (V{"LONGLABE.L12"}));
  EXPECT_EQ(Search("D:\\*.*", 0x3F), (V{"LONGLABE.L12", "A.TXT"}));
  EXPECT_EQ(Search("D:\\*.*", 0x00), (V{"A.TXT"}));
  EXPECT_EQ(Search("D:\\LONG*.*", 0x08), (V{"LONGLABE.L12"}));
  EXPECT_EQ(Search("D:\\X*.*", 0x08), V{});
  Regs serial{};
  serial.ax = 0x6900;
  serial.bl = 4;
  serial.ds = kBuf;
  serial.dx = 0x100;
  pc.Interrupt(0x21, serial);
  ASSERT_EQ(Error(serial), 0);
  EXPECT_EQ(pc.PeekW(kBuf, 0x102), 0x5678);
  EXPECT_EQ(pc.PeekW(kBuf, 0x104), 0x1234);
  std::string tail;
  for (uint16_t i = 0; i < 19; ++i) tail += char(pc.Peek(kBuf, uint16_t(0x106 + i)));
  EXPECT_EQ(tail, "LONGLABEL12FAT16   ");
  serial.ax = 0x6900;
  serial.bl = 17;  // Q:
  pc.Interrupt(0x21, serial);
  EXPECT_EQ(Error(serial), 0x0F);

  Regs dta{};
  dta.ah = 0x1A;
  dta.ds = 0x2345;
  dta.dx = 0x0080;
  pc.Interrupt(0x21, dta);
  Regs ask{};
  ask.ah = 0x2F;
  pc.Interrupt(0x21, ask);
  EXPECT_EQ(ask.es, 0x2345);
  EXPECT_EQ(ask.bx, 0x0080);
}

}  // namespace
