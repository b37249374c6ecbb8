// The simulated DOS's handles: the standard ones a process starts with,
// the devices behind them, 45h and 46h, and a shell's redirection reaching
// the program it runs while the program's own screen writes stay on the
// screen.
#include <gtest/gtest.h>

#include <string>

#include "platform/sim/sim_fs.h"
#include "tests/sim_fixture.h"

namespace {

constexpr uint16_t kBuf = 0x5000;
constexpr uint16_t kDta = 0x5100;

class DosHandlesTest : public SimTest {
 protected:
  // One int 21h request; `text` goes to kBuf and DS:DX points at it.
  Regs Dos(uint16_t ax, const std::string& text = "", uint16_t cx = 0, uint16_t bx = 0) {
    for (size_t i = 0; i <= text.size(); ++i) pc.Poke(kBuf, uint16_t(i), i < text.size() ? uint8_t(text[i]) : 0);
    Regs r{};
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.ds = kBuf;
    r.flags = kFlagCarry;
    pc.Interrupt(0x21, r);
    return r;
  }
  uint16_t Write(uint16_t handle, const std::string& bytes) {
    return Dos(0x4000, bytes, uint16_t(bytes.size()), handle).ax;
  }
  std::string Read(uint16_t handle, uint16_t count) {
    Regs r = Dos(0x3F00, "", count, handle);
    EXPECT_EQ(Error(r), 0);
    std::string s;
    for (uint16_t i = 0; i < r.ax; ++i) s += char(pc.Peek(kBuf, i));
    return s;
  }
  static uint16_t Error(const Regs& r) { return (r.flags & kFlagCarry) ? r.ax : 0; }
  std::string Table(uint16_t psp) const {
    std::string t;
    for (uint16_t i = 0; i < 20; ++i) t += char(pc.Peek(psp, uint16_t(0x18 + i)));
    return t;
  }
};

TEST_F(DosHandlesTest, StandardHandlesNameConAuxAndPrn) {
  pc.SetCursor(3, 0);
  EXPECT_EQ(Write(1, "a\tb\r\n"), 5);
  EXPECT_EQ(Write(2, "err"), 3);
  EXPECT_EQ(Row(1), "   a    b");
  EXPECT_EQ(Row(2), "err");
  EXPECT_EQ(Write(4, "printed"), 7);
  EXPECT_EQ(Write(3, "serial"), 6);
  EXPECT_EQ(pc.Fs().deviceOutput["LPT1"], "printed");
  EXPECT_EQ(pc.Fs().deviceOutput["COM1"], "serial");
  // Between runs the handles are the shell's; a program starts with a copy.
  std::string standard = std::string("\x01\x01\x01\x00\x02", 5) + std::string(15, '\xFF');
  EXPECT_EQ(Table(pc.ShellPsp()), standard);
  std::string inRun;
  RunCore([&] { inRun = Table(pc.ProgramPsp()); });
  EXPECT_EQ(inRun, standard);
  // DOS closed them when the program ended.
  EXPECT_EQ(Table(pc.ProgramPsp()), std::string(20, '\xFF'));
}

TEST_F(DosHandlesTest, ConReadsALineTypedWithEcho) {
  pc.PushText("ab\bc\r");
  EXPECT_EQ(Read(0, 2), "ac");
  EXPECT_EQ(Read(0, 10), "\r\n");  // the rest of the same line, no new keys
  EXPECT_EQ(Row(1), "ac");
  // Ctrl-Z ends the input: what came before it, then nothing.
  pc.PushText("xy\x1A");
  EXPECT_EQ(Read(0, 10), "xy");
  EXPECT_EQ(Read(0, 10), "");
  EXPECT_EQ(Row(2), "xy^Z");
}

// A program opens the serial and printer devices as files that hold
// nothing, as both engines have them (DOSBox-X refuses PRN and LPT1, which
// the model opens as DOSBox and DOS do).
TEST_F(DosHandlesTest, ProgramsOpenTheSerialAndPrinterDevices) {
  for (const char* name : {"AUX", "COM1", "C:\\COM2.TXT", "PRN", "LPT1", "LPT3.X"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(RunProgram("TLVFILE", std::string("FILESIZE ") + name).exitCode, 0);
    EXPECT_EQ(Var("FILESIZE"), "0");
  }
}

TEST_F(DosHandlesTest, DevicesInEveryFolderWithAnyExtension) {
  pc.Fs().AddDirectory("C:\\DOS");
  const struct {
    const char* name;
    uint16_t error;  // of open, create and find first alike
  } kCases[] = {
      {"NUL", 0},           {"C:\\NUL", 0},       {"c:\\dos\\nul.txt", 0}, {"\\DOS\\CON.X", 0},
      {"AUX.DAT", 0},       {"COM4", 0},          {"LPT3.1", 0},           {"PRN", 0},
      {"C:\\NODIR\\NUL", 3}, {"NODIR\\LPT1", 3},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Regs open = Dos(0x3D02, c.name);
    EXPECT_EQ(Error(open), c.error);
    if (!Error(open)) Dos(0x3E00, "", 0, open.ax);
    Regs create = Dos(0x3C00, c.name);
    EXPECT_EQ(Error(create), c.error);
    if (!Error(create)) Dos(0x3E00, "", 0, create.ax);
    Regs set{};
    set.ax = 0x1A00;
    set.ds = kDta;
    pc.Interrupt(0x21, set);
    EXPECT_EQ(Error(Dos(0x4E00, c.name)), c.error);
  }
  // The device's entry, and no file of its name was made anywhere.
  Regs set{};
  set.ax = 0x1A00;
  set.ds = kDta;
  pc.Interrupt(0x21, set);
  Dos(0x4E00, "C:\\DOS\\NUL.TXT");
  EXPECT_EQ(pc.Peek(kDta, 0x15), 0x40);
  EXPECT_EQ(char(pc.Peek(kDta, 0x1E)), 'N');
  EXPECT_EQ(Error(Dos(0x4F00)), 0x12);
  EXPECT_EQ(Error(Dos(0x4E00, "C:\\*.*")), 0x12);  // the root holds no file
  EXPECT_EQ(Error(Dos(0x4E00, "NU?")), 0x12);      // a wildcard finds files only
}

// What a shell does for `> F.TXT`: the file on handle 1, the old handle 1
// kept to put back. The program's DOS output lands in the file; its direct
// screen writes stay on the screen.
TEST_F(DosHandlesTest, RedirectedHandleReachesTheProgram) {
  pc.SetCursor(0, 0);
  uint16_t file = Dos(0x3C00, "C:\\F.TXT").ax;
  uint16_t saved = Dos(0x4500, "", 0, 1).ax;
  EXPECT_EQ(saved, 6);
  Regs force = Dos(0x4600, "", 1, file);
  EXPECT_EQ(Error(force), 0);
  Dos(0x3E00, "", 0, file);
  sim::RunResult run = RunCore([&] {
    Regs w{};
    w.ax = 0x4000;
    w.bx = 1;
    w.cx = 4;
    w.ds = kBuf;
    for (int i = 0; i < 4; ++i) pc.Poke(kBuf, uint16_t(i), uint8_t("dos\n"[i]));
    Interrupt(0x21, w);
  });
  EXPECT_EQ(run.failure, "");
  EXPECT_EQ(RunScreenProgram("ECHO 14 on screen").exitCode, 0);
  EXPECT_EQ(Write(1, "shell"), 5);
  Dos(0x4600, "", 1, saved);
  Dos(0x3E00, "", 0, saved);
  EXPECT_EQ(pc.Fs().FileBytes("C:\\F.TXT"), "dos\nshell");
  EXPECT_EQ(Row(1), "on screen");
  EXPECT_EQ(Write(1, "back"), 4);
  EXPECT_EQ(Row(2), "back");
  EXPECT_EQ(Error(Dos(0x4600, "", 1, 19)), 6);  // a free handle
  EXPECT_EQ(Error(Dos(0x4500, "", 0, 19)), 6);
}

TEST_F(DosHandlesTest, DuplicatesShareOnePositionAndCloseApart) {
  pc.Fs().AddFileBytes("C:\\D.TXT", "abcdef");
  uint16_t h = Dos(0x3D00, "C:\\D.TXT").ax;
  uint16_t d = Dos(0x4500, "", 0, h).ax;
  EXPECT_EQ(Read(h, 2), "ab");
  EXPECT_EQ(Read(d, 2), "cd");
  EXPECT_EQ(Error(Dos(0x3E00, "", 0, h)), 0);
  EXPECT_EQ(Read(d, 9), "ef");
  EXPECT_EQ(Error(Dos(0x3E00, "", 0, d)), 0);
  EXPECT_EQ(Error(Dos(0x3E00, "", 0, d)), 6);
  // A program's handle left open is closed when it ends: its entry is
  // free again, and the shell's next file takes the first handle.
  RunCore([&] {
    Regs o{};
    o.ax = 0x3D00;
    o.ds = kBuf;
    for (int i = 0; i < 9; ++i) pc.Poke(kBuf, uint16_t(i), uint8_t("C:\\D.TXT"[i]));
    Interrupt(0x21, o);
  });
  EXPECT_EQ(Dos(0x3D00, "C:\\D.TXT").ax, 5);
}

}  // namespace
