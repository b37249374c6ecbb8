// The simulated DOS's services: the date keeps DOS's calendar (a day the
// month does not have is refused and leaves the date as it was); the drive
// and directory a shell selects and changes.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/sim/sim_fs.h"
#include "platform/sim/sim_pc.h"
#include "platform/sim/sim_zstring.h"

namespace {

TEST(SimDosDate, SetDateTakesOnlyDaysOfTheCalendar) {
  const struct {
    uint16_t year;
    uint8_t month, day;
    bool taken;
  } cases[] = {
      {2024, 2, 29, true},  {2026, 2, 29, false}, {2000, 2, 29, true},  {2100, 2, 28, false},
      {2026, 4, 31, false}, {2026, 12, 31, true}, {1980, 1, 1, true},   {1979, 12, 31, false},
      {2099, 12, 31, true}, {2026, 0, 1, false},  {2026, 13, 1, false}, {2026, 1, 0, false},
  };
  for (const auto& c : cases) {
    sim::SimPc pc;
    pc.SetDate(2026, 12, 20);
    Regs set{};
    set.ah = 0x2B;
    set.cx = c.year;
    set.dh = c.month;
    set.dl = c.day;
    pc.Request(0x21, set);
    Regs get{};
    get.ah = 0x2A;
    pc.Request(0x21, get);
    std::string date = std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day);
    EXPECT_EQ(set.al, c.taken ? 0x00 : 0xFF) << date;
    EXPECT_EQ(get.cx, c.taken ? c.year : 2026) << date;
    EXPECT_EQ(get.dh, c.taken ? c.month : 12) << date;
    EXPECT_EQ(get.dl, c.taken ? c.day : 20) << date;
  }
}

}  // namespace

namespace {

// A path for a request, in memory no run is using.
constexpr uint16_t kPathSeg = 0x3000;

Regs DosRequest(sim::SimPc& pc, uint8_t ah, const std::string& path = "") {
  sim::WriteZ(pc, kPathSeg, 0, path);
  Regs r{};
  r.ah = ah;
  r.ds = kPathSeg;
  r.flags = kFlagCarry;
  return r;
}

std::string DirectoryOf(sim::SimPc& pc, char drive) {
  Regs r = DosRequest(pc, 0x47);
  r.dl = uint8_t(drive - 'A' + 1);
  r.si = 0x100;
  pc.Request(0x21, r);
  return (r.flags & kFlagCarry) ? "(error)" : sim::ReadZ(pc, kPathSeg, 0x100, 64);
}

// COMMAND /C gives its copy of the environment 1,088 bytes, as DOSBox's
// does: strings that fill it to the last byte are taken, one more is not.
TEST(SimDosSecondShell, ItsCopyHolds1088Bytes) {
  for (size_t fill : {size_t(1088), size_t(1089)}) {
    sim::SimPc pc;
    sim::DosSetup d;
    d.secondShell = true;
    // "V=" and the value with its zero, and the zero that ends the list.
    d.secondShellVars = {"V=" + std::string(fill - 4, 'x')};
    d.masterBytes = 2048;
    if (fill == 1088) {
      EXPECT_NO_THROW(pc.SetupDos(d));
    } else {
      EXPECT_THROW(pc.SetupDos(d), std::invalid_argument);
    }
  }
}

}  // namespace

// 0Eh takes a drive there is, needs no medium for it, and gives the number
// of drive letters: LASTDRIVE's default of five, or up to the last drive.
TEST(SimDosDrives, SelectDriveTakesDrivesThereAre) {
  const struct {
    const char* drives;  // besides C:; lower case: not ready
    uint8_t dl;
    char current;
    uint8_t letters;
  } cases[] = {
      {"", 2, 'C', 5},    {"", 3, 'C', 5},   {"d", 3, 'D', 5},  {"A", 0, 'A', 5},
      {"L", 11, 'L', 12}, {"Z", 4, 'C', 26}, {"D", 26, 'C', 5}, {"D", 0xFF, 'C', 5},
  };
  for (const auto& c : cases) {
    sim::SimPc pc;
    for (const char* d = c.drives; *d; ++d) pc.Fs().AddDrive(*d, *d >= 'A' && *d <= 'Z');
    Regs select = DosRequest(pc, 0x0E);
    select.dl = c.dl;
    pc.Request(0x21, select);
    Regs query = DosRequest(pc, 0x19);
    pc.Request(0x21, query);
    EXPECT_EQ(char('A' + query.al), c.current) << c.drives << " " << int(c.dl);
    EXPECT_EQ(select.al, c.letters) << c.drives << " " << int(c.dl);
  }
}

// 3Bh goes to the directory its path names, on the drive it names; a path
// that leads to no directory is 03h and changes nothing.
TEST(SimDosDrives, ChangeDirectoryFollowsThePath) {
  const struct {
    const char* path;
    uint16_t error;  // 0: taken
    const char* cwdC;
    const char* cwdD;
  } cases[] = {
      {"DATA", 0, "DATA", ""},
      {"data\\sub", 0, "DATA\\SUB", ""},
      {"\\DATA\\SUB\\..", 0, "DATA", ""},
      {"DATA\\.\\SUB", 0, "DATA\\SUB", ""},
      {"C:\\", 0, "", ""},
      {".", 0, "", ""},
      {"D:\\DOS", 0, "", "DOS"},
      {"D:DOS", 0, "", "DOS"},
      {"NOPE", 0x03, "", ""},
      {"FILE.TXT", 0x03, "", ""},
      {"..", 0x03, "", ""},
      {"DATA\\..\\..", 0x03, "", ""},
      {"DATA\\", 0, "DATA", ""},
      {"\\DATA\\SUB\\", 0, "DATA\\SUB", ""},
      {"DATA\\\\", 0x03, "", ""},
      {"", 0x03, "", ""},
      {"C:", 0x03, "", ""},
      {"Q:\\", 0x03, "", ""},
      {"BAD*NAME", 0x03, "", ""},
  };
  for (const auto& c : cases) {
    sim::SimPc pc;
    pc.Fs().AddDirectory("C:\\DATA\\SUB");
    pc.Fs().AddFile("C:\\FILE.TXT", 10);
    pc.Fs().AddDrive('D');
    pc.Fs().AddDirectory("D:\\DOS");
    Regs r = DosRequest(pc, 0x3B, c.path);
    pc.Request(0x21, r);
    EXPECT_EQ((r.flags & kFlagCarry) ? r.ax : 0, c.error) << c.path;
    EXPECT_EQ(DirectoryOf(pc, 'C'), c.cwdC) << c.path;
    EXPECT_EQ(DirectoryOf(pc, 'D'), c.cwdD) << c.path;
  }
}

// A drive that is not ready is a critical error for 3Bh as for the other
// services: with nobody to answer DOS's prompt the model stops the run; the
// shell's handler may have the request tried again or failed (15h).
TEST(SimDosDrives, ChangeDirectoryOnADriveNotReadyIsACriticalError) {
  sim::SimPc pc;
  pc.Fs().AddDrive('A', false);
  pc.Fs().AddDirectory("A:\\DOS");
  Regs r = DosRequest(pc, 0x3B, "A:\\DOS");
  EXPECT_THROW(pc.Request(0x21, r), sim::Failure);

  // The user answers Retry `retries` times, then Fail; the disk may go in
  // before the first retry.
  const struct {
    int retries;
    bool diskGoesIn;
    uint16_t error;
    int asked;
  } cases[] = {{0, false, 0x15, 1}, {2, false, 0x15, 3}, {1, true, 0, 1}};
  for (const auto& c : cases) {
    int asked = 0;
    pc.Fs().SetReady('A', false);
    pc.Fs().onCriticalError = [&](sim::SimPc& p, char drive) {
      EXPECT_EQ(drive, 'A');
      if (c.diskGoesIn) p.Fs().SetReady('A', true);
      return asked++ < c.retries;
    };
    r = DosRequest(pc, 0x3B, "A:\\DOS");
    pc.Request(0x21, r);
    EXPECT_EQ((r.flags & kFlagCarry) ? r.ax : 0, c.error) << c.retries;
    EXPECT_EQ(asked, c.asked) << c.retries;
    EXPECT_EQ(DirectoryOf(pc, 'A'), c.error ? "" : "DOS") << c.retries;
  }
}
