// The store against its reference (masterenv_reference.cpp): on the same
// simulated PC, from the same start, both give the same code and leave the
// whole memory the same, byte for byte, for environments of every kind:
// odd strings, names in small letters, long strings, blocks at and near
// their room limit, a full 1,088-byte block, blocks without their closing
// zeros and emptied ones.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/masterenv.h"
#include "platform/pc.h"
#include "platform/platform.h"
#include "tests/sim_fixture.h"
#include "tests/text_helpers.h"

namespace reference {
uint8_t ReferenceSetMasterVar(const Text& assignment);
}

namespace {

using Strings = std::vector<std::string>;

struct Rng {
  std::mt19937 gen;
  int Below(int n) { return int(gen() % uint32_t(n)); }
  std::string Name(int most = 8) {
    static const char kChars[] = "ABCDEFGHIJabcdefz_1@`{~\x84";
    std::string s;
    for (int n = 1 + Below(most); n > 0; --n) s += kChars[Below(sizeof kChars - 1)];
    return s;
  }
  std::string Value(int most) {
    std::string s;
    for (int n = Below(most + 1); n > 0; --n) s += char(0x20 + Below(0xDF));
    return s;
  }
  // One string of an environment, odd ones among them.
  std::string String() {
    switch (Below(16)) {
      case 0:
        return Name() + "=";
      case 1:  // longer than a text holds
        return Name() + "=" + std::string(250 + Below(60), 'q');
      case 2:  // a name or value past 127 characters
        return Below(2) ? Name() + std::string(125 + Below(10), 'N') + "=v" : Name() + "=" + std::string(126 + Below(10), 'w');
      case 3:
        return "=" + Name();
      case 4:
        return Name() + "=a=b";
      case 5:
        return Name();
      case 6:
        return Name() + "==";
      default:
        return Name() + "=" + Value(30);
    }
  }
  Strings List(int most) {
    Strings vars;
    for (int n = Below(most + 1); n > 0; --n) vars.push_back(String());
    return vars;
  }
};

size_t Bytes(const Strings& vars) {
  size_t n = 2;
  for (const std::string& v : vars) n += v.size() + 1;
  return n;
}

// One simulated PC for one store.
struct Machine : SimTest {
  void TestBody() override {}
  using SimTest::pc;

  // The code of the store and the whole memory after it.
  std::pair<uint8_t, std::vector<uint8_t>> Store(const sim::DosSetup& setup, const std::string& assignment,
                                                  bool useReference, const std::function<void(sim::SimPc&)>& more = {},
                                                  uint16_t ownEnv = 0) {
    return Run(setup, [&] { return useReference ? reference::ReferenceSetMasterVar(T(assignment)) : SetMasterVar(T(assignment)); },
               more, ownEnv);
  }

  std::pair<uint8_t, std::vector<uint8_t>> Run(const sim::DosSetup& setup, const std::function<uint8_t()>& store,
                                                const std::function<void(sim::SimPc&)>& more = {}, uint16_t ownEnv = 0) {
    pc.SetupDos(setup);
    Mark(pc.MasterEnvSeg());
    if (more) more(pc);
    uint8_t code = 0xFF;
    sim::RunResult run = RunCore([&] {
      if (ownEnv != 0) FarPokeW(OwnPrefixSegment(), psp::kEnvironment, ownEnv);
      code = store();
    });
    EXPECT_TRUE(run.failure.empty()) << run.failure;
    ExpectMarks(pc.MasterEnvSeg());
    return {code, pc.Memory()};
  }

  void ExpectMarks(uint16_t seg) const {
    if (seg == 0) return;
    uint16_t size = uint16_t(pc.PeekW(uint16_t(seg - 1), mcb::kSizeParas) * 16);
    for (uint16_t i = 0; i < 16; ++i) EXPECT_EQ(pc.Peek(seg, uint16_t(size + i)), 0xA0 + i) << "after the block";
    for (uint16_t i = 5; i < 16; ++i) EXPECT_EQ(pc.Peek(uint16_t(seg - 1), i), 0xC0 + i) << "in its control block";
  }

  // The 16 bytes after the block and the unused bytes of its control
  // block: a stray write past either end shows, both in the memory
  // compared and in the marks looked at after each store.
  void Mark(uint16_t seg) {
    if (seg == 0) return;
    uint16_t size = uint16_t(pc.PeekW(uint16_t(seg - 1), mcb::kSizeParas) * 16);
    for (uint16_t i = 0; i < 16; ++i) pc.Poke(seg, uint16_t(size + i), uint8_t(0xA0 + i));
    for (uint16_t i = 5; i < 16; ++i) pc.Poke(uint16_t(seg - 1), i, uint8_t(0xC0 + i));
  }
};

class StoreAgainstReference : public ::testing::Test {
 protected:
  void ExpectSame(const sim::DosSetup& setup, const std::string& assignment) {
    auto want = Machine().Store(setup, assignment, true);
    auto got = Machine().Store(setup, assignment, false);
    ASSERT_EQ(int(got.first), int(want.first)) << assignment;
    if (want.second == got.second) return;
    size_t i = 0;
    while (want.second[i] == got.second[i]) ++i;
    FAIL() << assignment << ": first difference at " << std::hex << i;
  }

  std::string Assignment(Rng& rng, const Strings& own) {
    std::string name;
    if (!own.empty() && rng.Below(2)) {
      const std::string& s = own[size_t(rng.Below(int(own.size())))];
      name = s.substr(0, s.find('='));
    }
    if (name.empty() || rng.Below(8) == 0) name = rng.Name(rng.Below(4) ? 8 : 140);
    switch (rng.Below(12)) {
      case 0:
        return name + "=";
      case 1:
        return name + "=x=y";
      case 2:
        return "=" + name;
      case 3:
        return name;
      default:
        return name + "=" + rng.Value(rng.Below(4) ? 30 : 200);
    }
  }
};

TEST_F(StoreAgainstReference, RandomEnvironments) {
  Rng rng{std::mt19937(1088)};
  for (int round = 0; round < 500; ++round) {
    SCOPED_TRACE(round);
    sim::DosSetup setup;
    setup.masterVars = rng.List(10);
    setup.programEnvGiven = rng.Below(3) == 0;
    setup.programVars = setup.programEnvGiven ? rng.List(10) : setup.masterVars;
    size_t need = Bytes(setup.masterVars);
    // From a block with no room at all to one with plenty.
    switch (rng.Below(4)) {
      case 0:
        setup.masterBytes = uint16_t(need + rng.Below(16));
        break;
      case 1:
        setup.masterBytes = uint16_t(need + Bytes(setup.programVars) + rng.Below(64));
        break;
      case 2:
        setup.masterBytes = 1088;
        break;
      default:
        setup.masterBytes = uint16_t(need + rng.Below(400));
        break;
    }
    if (need > setup.masterBytes) setup.masterBytes = uint16_t(need);
    if (rng.Below(10) == 0) setup.secondShell = true;
    ExpectSame(setup, Assignment(rng, setup.programVars));
  }
}

// A block of 1,088 bytes (DOSBox's) filled to its last bytes, and one past
// the near copy, stored into with every kind of answer.
TEST_F(StoreAgainstReference, FullBlocks) {
  Rng rng{std::mt19937(20)};
  for (uint16_t bytes : {uint16_t(1088), uint16_t(2048), uint16_t(2064), uint16_t(4096)}) {
    for (int round = 0; round < 25; ++round) {
      SCOPED_TRACE(bytes);
      SCOPED_TRACE(round);
      sim::DosSetup setup;
      setup.masterVars.clear();
      while (Bytes(setup.masterVars) + 40 < bytes) setup.masterVars.push_back(rng.String());
      while (Bytes(setup.masterVars) > bytes) setup.masterVars.pop_back();
      setup.masterBytes = bytes;
      ExpectSame(setup, Assignment(rng, setup.masterVars));
    }
  }
}

// Blocks whose bytes are given as they are: without the closing zeros
// (the last string running to the end, or past it), emptied to two zeros,
// or all zeros, under lists of the program's own of every kind.
TEST_F(StoreAgainstReference, RawBlocks) {
  Rng rng{std::mt19937(7)};
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    sim::DosSetup setup;
    uint16_t bytes = uint16_t(16 * (1 + rng.Below(70)));
    std::vector<uint8_t> block(bytes, 0);
    switch (rng.Below(4)) {
      case 0:  // no closing zeros at all
        for (uint8_t& b : block) b = uint8_t('A' + rng.Below(26));
        break;
      case 1:  // strings to the last byte, ended by a single zero
        for (uint8_t& b : block) b = uint8_t(rng.Below(5) ? 'a' + rng.Below(26) : '=');
        for (size_t i = 3; i + 1 < block.size(); i += size_t(3 + rng.Below(40))) block[i] = 0;
        block.back() = 0;
        break;
      case 2:  // emptied: two zeros, then what the block held before
        for (uint8_t& b : block) b = uint8_t(rng.Below(256));
        block[0] = block[1] = 0;
        break;
      default:  // all zeros
        break;
    }
    setup.masterBlock = block;
    setup.programEnvGiven = true;
    setup.programVars = rng.List(12);
    ExpectSame(setup, Assignment(rng, setup.programVars));
  }
}

// StoreAnswer stores what SetMasterVar stores of the prefix and the value
// joined: cut at a text's length, and nothing when the value holds a "=".
TEST(StoreAnswer, IsTheStoreOfTheJoinedText) {
  const std::string v250(250, 'v'), v245 = std::string(244, 'w') + "=";
  struct Case {
    const char* prefix;
    std::string value;
  } cases[] = {
      {"CURDIR=", "C:\\DOS"}, {"SET FATTR=", "R H"}, {"UPPER=", ""},        {"LOWER=", "a=b"},
      {"FILEEXT=", "="},      {"LINEIN=", v250},    {"LINEIN=", v245},     {"LINEIN=", v245 + "x"},
      {"PROPER=", "Ab Cd"},   {"ASK=", "y"},        {"SET LASTDRV=", "Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefix) + c.value);
    sim::DosSetup setup;
    setup.masterVars = {"PATH=C:\\DOS", "LINEIN=old", "lower=x"};
    setup.masterBytes = 1024;
    auto want = Machine().Run(setup, [&] {
      Text joined;
      TextSetZ(joined, c.prefix);
      TextAddText(joined, T(c.value));
      return SetMasterVar(joined);
    });
    auto got = Machine().Run(setup, [&] {
      StoreAnswer(c.prefix, T(c.value));
      return want.first;
    });
    EXPECT_TRUE(got.second == want.second);
  }
}

// A program's environment that fills its segment to the top: empty values
// (left out) from offset 0 on, and a last string that runs to FFFFh
// without its zero, which the rebuilt list closes.
TEST(StoreAgainstReferenceAtTheTop, StringWithoutItsZero) {
  for (const char* tail : {"ab=cd", "AB=CD", "ab=c=d", "abcd", "X=", "=y"}) {
    SCOPED_TRACE(tail);
    std::string top(tail);
    constexpr uint16_t kSeg = 0x6000;
    auto fill = [&](sim::SimPc& pc) {
      uint32_t at = 0, end = 0x10000 - top.size();
      for (; at + 3 <= end; at += 3) {
        pc.Poke(kSeg, uint16_t(at), 'E');
        pc.Poke(kSeg, uint16_t(at + 1), '=');
        pc.Poke(kSeg, uint16_t(at + 2), 0);
      }
      for (; at < end; ++at) pc.Poke(kSeg, uint16_t(at), 0xFF);  // a string of its own, carried over
      for (size_t i = 0; i < top.size(); ++i) pc.Poke(kSeg, uint16_t(end + i), uint8_t(top[i]));
    };
    sim::DosSetup setup;
    setup.masterBytes = 1024;
    auto want = Machine().Store(setup, "N=1", true, fill, kSeg);
    auto got = Machine().Store(setup, "N=1", false, fill, kSeg);
    EXPECT_EQ(int(got.first), kEnvStored);
    EXPECT_EQ(int(got.first), int(want.first));
    EXPECT_TRUE(got.second == want.second);
  }
}

}  // namespace
