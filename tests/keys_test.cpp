#include "toolkit/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc.h"
#include "tests/sim_fixture.h"
#include "toolkit/mouse.h"

namespace {

constexpr uint16_t kSentinel = 0x2C7A;  // z: the key after the one under test

class Keys : public SimTest {
 protected:
  bool BufferEmpty() const { return pc.PeekW(bda::kSeg, bda::kKbdHead) == pc.PeekW(bda::kSeg, bda::kKbdTail); }
};

struct KeyCase {
  uint16_t word;  // scan code and character as the BIOS stores them
  uint8_t code;   // 0: dropped, GetKey goes on to the next key
  const char* name;
};

const KeyCase kKeyTable[] = {
    {0x4800, 200, "Up"},
    {0x5000, 208, "Down"},
    {0x4700, 199, "Home"},
    {0x4F00, 207, "End"},
    {0x4900, 201, "PgUp"},
    {0x5100, 209, "PgDn"},
    {0x4B00, 203, "Left"},
    {0x4D00, 205, "Right"},
    {0x3B00, 187, "F1"},
    {0x4400, 196, "F10"},
    {0x0F00, 143, "Shift-Tab"},
    {0x1000, 144, "Alt-Q"},
    {0x1900, 153, "Alt-P"},
    {0x1E00, 158, "Alt-A"},
    {0x2600, 166, "Alt-L"},
    {0x2C00, 172, "Alt-Z"},
    {0x3200, 178, "Alt-M"},
    {0x7F00, 255, "Alt-8"},
    {0x8000, 134, "Alt-9"},
    {0x8600, 140, "F12"},
    {0x8900, 143, "Ctrl-F11"},
    {0x8C00, 146, "Alt-F12"},
    {0x48E0, 200, "grey Up"},
    {0x1C0D, 13, "Enter"},
    {0x011B, 27, "Esc"},
    {0x1E61, 97, "a"},
    {0x00E0, 224, "Alt-224 on the keypad"},
    {0x0000, 3, "the word Ctrl-Break leaves"},
    {0x0E00, 0, "Alt-Backspace"},
    {0x0100, 0, "scan 1"},
    {0x1A00, 0, "Alt-["},
    {0x1D00, 0, "scan 29"},
    {0x2700, 0, "Alt-;"},
    {0x2B00, 0, "Alt-\\"},
    {0x3300, 0, "Alt-,"},
    {0x3A00, 0, "scan 58"},
    {0x4500, 0, "scan 69"},
    {0x4600, 0, "scan 70"},
    {0x4A00, 0, "scan 74"},
    {0x4C00, 0, "keypad 5"},
    {0x4E00, 0, "scan 78"},
    {0x8D00, 0, "Ctrl-Up"},
    {0xFF00, 0, "scan 255"},
};

// With the mouse driver (idle, as DOSBox has it) and without one: the same
// codes, and without a driver int 33h is never called (the model would stop
// the run).
TEST_F(Keys, ExtendedKeyTable) {
  for (bool driver : {true, false}) {
    SCOPED_TRACE(driver ? "mouse driver" : "no mouse driver");
    pc.SetMouseDriver(driver);
    std::vector<int> got;
    sim::RunResult r = RunCore([&] {
      for (const KeyCase& k : kKeyTable) {
        pc.PushKey(k.word);
        pc.PushKey(kSentinel);
        got.push_back(GetKey());
        if (k.code != 0) got.push_back(GetKey());
      }
    });
    ASSERT_TRUE(r.failure.empty()) << r.failure;
    size_t at = 0;
    for (const KeyCase& k : kKeyTable) {
      ASSERT_LT(at, got.size());
      if (k.code != 0) {
        EXPECT_EQ(got[at++], k.code) << k.name;
      }
      EXPECT_EQ(got[at++], 'z') << k.name;
    }
    EXPECT_EQ(at, got.size());
    EXPECT_TRUE(BufferEmpty());
  }
}

// A BIOS without the 101-key functions drops F11 and F12 itself; the grey
// cursor keys still read as their keypad twins.
TEST_F(Keys, OldKeyboardBios) {
  pc.SetExtendedKeyboard(false);
  for (uint16_t k : {0x8600, 0x8500, 0x48E0, 0x1E61}) pc.PushKey(k);
  uint8_t first = 0, second = 0;
  RunCore([&] {
    first = GetKey();
    second = GetKey();
  });
  EXPECT_EQ(first, 200);
  EXPECT_EQ(second, 'a');
}

TEST_F(Keys, CtrlBreakWhileWaitingEndsTheRun) {
  pc.PushCtrlBreak(30000);
  bool returned = false;
  sim::RunResult r = RunCore([&] {
    GetKey();
    returned = true;
  });
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_FALSE(returned);
  EXPECT_EQ(Row(1), "^C");
}

TEST_F(Keys, AWaitWithNothingScriptedEndsAsAFailure) {
  for (bool driver : {true, false}) {
    pc.SetMouseDriver(driver);
    sim::RunResult r = RunCore([] { GetKey(); });
    EXPECT_NE(r.failure, "") << driver;
    EXPECT_EQ(r.exitCode, -1) << driver;
  }
}

TEST_F(Keys, MouseDetection) {
  bool present[2] = {};
  int16_t slack[2] = {};
  RunCore([&] {
    present[0] = MousePresent;
    slack[0] = HorizontalSlack;
  });
  pc.SetMouseDriver(false);  // the next run of a program finds none
  sim::RunResult r = RunCore([&] {
    present[1] = MousePresent;
    slack[1] = HorizontalSlack;
  });
  EXPECT_TRUE(r.failure.empty()) << r.failure;
  EXPECT_TRUE(present[0]);
  EXPECT_EQ(slack[0], 1);
  EXPECT_FALSE(present[1]);
}

// Without a driver the hand on the mouse changes nothing: keys only.
TEST_F(Keys, WithoutADriverOnlyKeysCount) {
  pc.SetMouseDriver(false);
  pc.MouseBy(0, -5);
  pc.MouseButton(0, true, 1000);
  pc.PushKey(0x1E61, 100000);
  uint8_t code = 0;
  sim::RunResult r = RunCore([&] { code = GetKey(); });
  EXPECT_TRUE(r.failure.empty()) << r.failure;
  EXPECT_EQ(code, 'a');
}

// Moves measured from the pointer's home; 0: no code, the key typed later
// comes instead.
TEST_F(Keys, MouseMoves) {
  const struct {
    int columns, rows;
    uint8_t code;
  } moves[] = {
      {0, -1, 128}, {0, 1, 0},   {0, 2, 0},   {0, 3, 129},   {-1, 0, 130}, {1, 0, 0},
      {2, 0, 0},    {3, 0, 131}, {5, 3, 129}, {-5, -1, 128}, {-1, 2, 130}, {2, -1, 128},
  };
  std::vector<int> got, homes, afterMove;
  RunCore([&] {
    for (const auto& m : moves) {
      pc.MouseBy(m.columns, m.rows, 5000);
      pc.PushKey(kSentinel, 50000);
      got.push_back(GetKey());
      homes.push_back(pc.MouseColumn() * 100 + pc.MouseRow());
      if (got.back() != 'z') afterMove.push_back(GetKey());
    }
  });
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i], moves[i].code ? moves[i].code : 'z') << moves[i].columns << "," << moves[i].rows;
  }
  EXPECT_EQ(afterMove, std::vector<int>(afterMove.size(), 'z'));
  EXPECT_EQ(afterMove.size(), 8u);
  // Each call put the pointer home (column 39, row 12 from 0) before the move.
  for (size_t i = 0; i < homes.size(); ++i) {
    EXPECT_EQ(homes[i], (39 + moves[i].columns) * 100 + 12 + moves[i].rows) << i;
  }
}

TEST_F(Keys, MouseButtons) {
  const struct {
    int button;
    int rows;
    uint8_t code;
  } clicks[] = {
      {0, 0, 133},
      {1, 0, 132},
      {0, 3, 129},  // the move replaces the button
      {1, -1, 128},
  };
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.code);
    uint8_t code = 0, next = 0;
    uint64_t pressed = 0, returned = 0;
    RunCore([&] {
      pressed = pc.NowUs() + 10000;
      pc.MouseBy(0, c.rows, 10000);
      pc.MouseButton(c.button, true, 10000);
      pc.MouseButton(c.button, false, 90000);
      pc.PushKey(kSentinel, 300000);
      code = GetKey();
      returned = pc.NowUs();
      next = GetKey();  // let go by now: one click, one code
    });
    EXPECT_EQ(code, c.code);
    EXPECT_GE(returned - pressed, 200000u);
    EXPECT_LT(returned - pressed, 201000u);
    EXPECT_EQ(next, 'z');
  }
}

TEST_F(Keys, AHeldButtonRepeatsEvery200Ms) {
  uint8_t codes[3] = {};
  uint64_t took = 0;
  RunCore([&] {
    pc.MouseButton(0, true);
    uint64_t start = pc.NowUs();
    for (uint8_t& c : codes) c = GetKey();
    took = pc.NowUs() - start;
  });
  EXPECT_EQ(codes[0], 133);
  EXPECT_EQ(codes[2], 133);
  EXPECT_EQ(took, 600000u);
}

// A move and a key at the same moment: the mouse is read before the
// keyboard is asked, so its code comes first and the key stays in the
// buffer for the next call.
TEST_F(Keys, AMouseCodeLeavesTheWaitingKey) {
  uint8_t code = 0, next = 0;
  bool keyWaiting = false;
  RunCore([&] {
    pc.MouseBy(0, -1, 1000);
    pc.PushKey(kSentinel, 1000);
    code = GetKey();
    keyWaiting = !BufferEmpty();
    next = GetKey();
  });
  EXPECT_EQ(code, 128);
  EXPECT_TRUE(keyWaiting);
  EXPECT_EQ(next, 'z');
}

// In a 40-column mode the driver reports the pointer on 16-pixel columns,
// so home reads back as column 38, not 39: moves are measured from where
// the pointer reads back, or every call would see a move to the left and
// no key would ever be read.
TEST_F(Keys, MouseIn40Columns) {
  pc.SetMode(1);
  const struct {
    int pixels;  // across, in 8-pixel steps
    int rows;
    uint8_t code;
  } moves[] = {
      {0, 0, 0}, {-1, 0, 0}, {-2, 0, 130}, {2, 0, 0}, {3, 0, 131}, {4, 0, 131}, {0, -1, 128}, {0, 2, 0}, {0, 3, 129},
  };
  std::vector<int> got;
  RunCore([&] {
    for (const auto& m : moves) {
      pc.MouseBy(m.pixels, m.rows, 5000);
      pc.PushKey(kSentinel, 50000);
      got.push_back(GetKey());
      if (got.back() != 'z') GetKey();
    }
  });
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], moves[i].code ? moves[i].code : 'z') << i;
}

}  // namespace
