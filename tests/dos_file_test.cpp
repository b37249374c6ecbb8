// The toolkit's named DOS requests on the simulated PC: each passes its
// arguments in the registers its service reads (a mode in AL, an offset in
// CX:DX, a drive in DL) and reads its answer where DOS leaves it.
#include "toolkit/dos_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/sim/sim_fs.h"
#include "tests/sim_fixture.h"
#include "tests/text_helpers.h"

namespace {

class DosFileTest : public SimTest {
 protected:
  // BIG.DAT is longer than 65535 bytes so that seeking in it needs both words of the offset.
  // LOCKED.TXT is there to refuse writing. EDIT.COM is added before COMMAND.COM, the order in
  // which the search test expects them.
  DosFileTest() {
    sim::SimFs& fs = pc.Fs();
    fs.AddFileBytes("C:\\DOS\\HELLO.TXT", "hello world");
    fs.AddFile("C:\\DOS\\BIG.DAT", 70000);
    fs.AddFile("C:\\DOS\\LOCKED.TXT", 10, attr::kReadOnly | attr::kArchive);
    fs.AddFile("C:\\DOS\\EDIT.COM", 413);
    fs.AddFile("C:\\DOS\\COMMAND.COM", 54645);
    fs.AddDirectory("C:\\DOS\\UTIL");
  }

  // An ASSERT that fails inside a body returns from that body only; the test then goes on after
  // Run.
  void Run(const std::function<void()>& body) {
    sim::RunResult run = RunCore(body);
    EXPECT_TRUE(run.failure.empty()) << run.failure;
  }

  // Collects characters up to a zero byte, which the memory must therefore hold. The pointer is a
  // copy, so the caller's stays at the start.
  static std::string Z(FarPtr at) {
    std::string s;
    while (char c = char(FarPeekB(at.seg, at.off++))) s += c;
    return s;
  }
};

TEST_F(DosFileTest, OpenTakesItsModeAndSeekCountsFromWhereItIsTold) {
  Run([] {
    uint16_t handle;
    EXPECT_TRUE(DosOpen(T("C:\\DOS\\LOCKED.TXT"), kOpenRead, handle));
    EXPECT_TRUE(DosClose(handle));
    // The same file opened for reading above: only the mode differs, so a mode that got lost on
    // the way would show here.
    EXPECT_FALSE(DosOpen(T("C:\\DOS\\LOCKED.TXT"), kOpenReadWrite, handle));
    EXPECT_FALSE(DosOpen(T("C:\\DOS\\UTIL"), kOpenReadWrite, handle));

    ASSERT_TRUE(DosOpen(T("C:\\DOS\\BIG.DAT"), kOpenReadWrite, handle));
    uint32_t at = 0;
    EXPECT_TRUE(DosSeek(handle, kSeekEnd, 0, at));
    EXPECT_EQ(at, 70000u);
    // 65538 is 1 in the high word and 2 in the low one; without the high word the answer would be
    // 2.
    EXPECT_TRUE(DosSeek(handle, kSeekStart, 65538, at));  // the high word travels in CX
    EXPECT_EQ(at, 65538u);
    // A negative offset counts back from the present position: 65538 - 3 = 65535, which also
    // borrows from the high word.
    EXPECT_TRUE(DosSeek(handle, kSeekHere, -3, at));
    EXPECT_EQ(at, 65535u);
    EXPECT_TRUE(DosClose(handle));
    EXPECT_FALSE(DosSeek(handle, kSeekStart, 0, at));  // a closed handle

    ASSERT_TRUE(DosOpenRead(T("C:\\DOS\\HELLO.TXT"), handle));
    EXPECT_TRUE(DosSeek(handle, kSeekStart, 6, at));
    char got[8] = {};
    uint16_t done = 0;
    FarPtr area = TransferArea();
    // Eight bytes are asked for but only five follow offset 6. A short read still succeeds, and
    // done tells how many bytes of the area are valid.
    EXPECT_TRUE(DosRead(handle, area, 8, done));
    EXPECT_EQ(done, 5);
    FarRead(area, got, done);
    EXPECT_EQ(std::string(got, done), "world");
    DosClose(handle);
  });
}

TEST_F(DosFileTest, FindFirstAndNextWalkEveryMatchInOrder) {
  Run([] {
    FarPtr area = TransferArea();
    FarPtr dta{area.seg, uint16_t(area.off + 512)};
    std::vector<std::string> found;
    // DosFindNext goes on from the search state that DosFindFirst left in the dta, so both need
    // the same block. Each name is copied out before the next find overwrites it.
    for (bool more = DosFindFirst(T("C:\\DOS\\*.COM"), 0, dta); more; more = DosFindNext(dta))
      found.push_back(Z(FarPtr{dta.seg, uint16_t(dta.off + dta::kName)}));
    EXPECT_EQ(found, (std::vector<std::string>{"EDIT.COM", "COMMAND.COM"}));
    // The search attributes pass in CX: a directory is found only when asked for.
    EXPECT_FALSE(DosFindFirst(T("C:\\DOS\\UTIL"), 0, dta));
    EXPECT_TRUE(DosFindFirst(T("C:\\DOS\\UTIL"), attr::kDirectory, dta));
    EXPECT_FALSE(DosFindFirst(T("C:\\NONE\\*.*"), attr::kAll, dta));
  });
}

TEST_F(DosFileTest, AttributesOfWhatTheNameFinds) {
  Run([] {
    uint16_t bits = 0;
    EXPECT_TRUE(DosGetAttributes(T("C:\\DOS\\LOCKED.TXT"), bits));
    EXPECT_EQ(bits, attr::kReadOnly | attr::kArchive);
    EXPECT_TRUE(DosGetAttributes(T("C:\\DOS\\UTIL"), bits));
    EXPECT_EQ(bits, attr::kDirectory);
    EXPECT_FALSE(DosGetAttributes(T("C:\\DOS\\MISSING.TXT"), bits));
  });
}

TEST_F(DosFileTest, CurrentDriveDirectoryAndTheDrivesThatAnswer) {
  pc.Fs().AddDrive('D');
  pc.Fs().AddDirectory("D:\\GAMES\\OLD");
  pc.Fs().SetCurrentDirectory('D', "\\GAMES\\OLD");
  pc.Fs().SetCurrentDrive('D');
  pc.Fs().AddDrive('A', false);
  Run([] {
    // This call counts drives from 0, so 3 is D. The two calls below count from 1 and take 0 as
    // the current drive, so there 3 is C and 4 is D.
    EXPECT_EQ(DosCurrentDrive(), 3);
    FarPtr to = TransferArea();
    EXPECT_TRUE(DosCurrentDirectory(0, to));
    // The path comes without a drive or a leading backslash, which is why the root of C below
    // reads as an empty text.
    EXPECT_EQ(Z(to), "GAMES\\OLD");
    EXPECT_TRUE(DosCurrentDirectory(3, to));
    EXPECT_EQ(Z(to), "");
    // A mark in the buffer shows that the failing request for drive 5, which does not exist,
    // leaves it untouched.
    FarPokeB(to.seg, to.off, 'x');
    FarPokeB(to.seg, uint16_t(to.off + 1), 0);
    EXPECT_FALSE(DosCurrentDirectory(5, to));
    EXPECT_EQ(Z(to), "x");

    EXPECT_TRUE(DosDriveAnswers(0));
    EXPECT_TRUE(DosDriveAnswers(3));
    EXPECT_TRUE(DosDriveAnswers(4));
    EXPECT_FALSE(DosDriveAnswers(1));  // not ready: the critical-error handler fails it
    EXPECT_FALSE(DosDriveAnswers(5));
  });
}

}  // namespace
