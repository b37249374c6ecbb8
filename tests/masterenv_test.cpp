#include "common/masterenv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "platform/platform.h"
#include "platform/sim/sim_env_block.h"
#include "tests/sim_fixture.h"
#include "tests/text_helpers.h"

namespace {

using namespace std::string_literals;
using Strings = std::vector<std::string>;

uint32_t Physical(uint16_t seg, uint16_t off) { return (uint32_t(seg) << 4) + off; }

// The bytes of an environment list: every string and its zero, then the
// zero that closes the list; an empty list is two zeros.
std::string ListBytes(const Strings& vars) {
  std::vector<uint8_t> bytes = sim::EnvBlock(vars).Serialise();
  return std::string(bytes.begin(), bytes.end());
}

// "" when equal, else where the first difference lies.
std::string FirstDifference(const std::vector<uint8_t>& want, const std::vector<uint8_t>& got) {
  if (want.size() == got.size() && std::memcmp(want.data(), got.data(), want.size()) == 0) return "";
  size_t i = size_t(std::mismatch(want.begin(), want.end(), got.begin()).first - want.begin());
  char text[80];
  std::snprintf(text, sizeof text, "byte %05zXh: want %02Xh, got %02Xh", i, want[i], got[i]);
  return text;
}

class MasterEnv : public SimTest {
 protected:
  uint16_t BlockBytes(uint16_t seg) const { return uint16_t(pc.PeekW(uint16_t(seg - 1), mcb::kSizeParas) * 16); }
  uint16_t FieldBlock() const { return pc.PeekW(pc.ShellPsp(), psp::kEnvironment); }

  // Sets DOS up, then marks the unused tail of each environment block and
  // the paragraph after it, so that a stray write shows.
  void Prepare(const sim::DosSetup& setup) {
    pc.SetupDos(setup);
    for (uint16_t seg : {pc.MasterEnvSeg(), FieldBlock()}) {
      if (seg == 0) continue;
      uint16_t size = BlockBytes(seg);
      uint16_t end = 0;
      while (end < size && !(pc.Peek(seg, end) == 0 && pc.Peek(seg, uint16_t(end + 1)) == 0)) ++end;
      for (uint32_t i = end + 2u; i < size; ++i) pc.Poke(seg, uint16_t(i), 0xEE);
      for (uint16_t i = 0; i < 16; ++i) pc.Poke(seg, uint16_t(size + i), uint8_t(0xA0 + i));
    }
  }

  // Runs SetMasterVar in a program run; `before` and `after` are the whole
  // memory of the PC around the call.
  uint8_t Store(
      const std::string& assignment, const std::function<void()>& first = [] {}) {
    uint8_t code = 0xFF;
    sim::RunResult run = RunCore([&] {
      first();
      before = pc.Memory();
      code = SetMasterVar(T(assignment));
      after = pc.Memory();
    });
    EXPECT_TRUE(run.failure.empty()) << run.failure;
    return code;
  }

  // Nothing but `list` at the start of the block at `seg` has changed.
  void ExpectOnlyWritten(uint16_t seg, const std::string& list) {
    std::vector<uint8_t> want = before;
    for (size_t i = 0; i < list.size(); ++i) want[Physical(seg, uint16_t(i))] = uint8_t(list[i]);
    EXPECT_EQ(FirstDifference(want, after), "");
  }
  void ExpectNothingWritten() { EXPECT_EQ(FirstDifference(before, after), ""); }
  void RandomStores(uint32_t seed, size_t filler);

  std::vector<uint8_t> before, after;
};

// ---- the store, case by case

struct StoreCase {
  const char* title;
  sim::DosSetup dos;
  std::string assignment;
  uint8_t code;
  std::string block;            // the bytes written from offset 0, when stored
  bool intoFieldBlock = false;  // the block named at 2Ch gets it, not the one after the shell
};
void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.title; }

const Strings kPathPrompt = {"PATH=C:\\DOS", "PROMPT=$P$G"};
const std::string kLong = "long=" + std::string(295, 'x');  // 300 characters

sim::DosSetup Dos(const Strings& master, uint16_t bytes = 256) {
  sim::DosSetup d;
  d.masterVars = master;
  d.masterBytes = bytes;
  return d;
}
sim::DosSetup Own(sim::DosSetup d, const Strings& own) {
  d.programEnvGiven = true;
  d.programVars = own;
  return d;
}
sim::DosSetup With(bool sim::DosSetup::*flag, sim::DosSetup d = Dos(kPathPrompt)) {
  d.*flag = true;
  return d;
}
sim::DosSetup DecoyUnder(uint8_t major, uint8_t minor) {
  sim::DosSetup d = With(&sim::DosSetup::envFieldDecoy);
  d.versionMajor = major;
  d.versionMinor = minor;
  return d;
}
sim::DosSetup SecondShell(const Strings& vars) {
  sim::DosSetup d = With(&sim::DosSetup::secondShell);
  d.secondShellVars = vars;
  return d;
}

std::vector<StoreCase> StoreCases() {
  const std::string appended = "PATH=C:\\DOS\0PROMPT=$P$G\0ANSWER=Y\0\0"s;
  const std::string b15 = "B=" + std::string(15, 'b');
  const std::string m10 = "M=" + std::string(10, 'm');
  const std::string v10 = "LONG=" + std::string(10, 'v');
  // Long enough to fill a block of 2048 or 2064 bytes with "A=1" and "C=1":
  // the largest block rebuilt in a near copy, and one past it.
  const std::string b2038 = "B=" + std::string(2036, 'b');
  const std::string b2054 = "B=" + std::string(2052, 'b');
  return {
      {"AppendsANewVariable", Dos(kPathPrompt), "ANSWER=Y", 0, appended},
      {"ReplacesInPlace", Dos(kPathPrompt), "PROMPT=$N$G", 0, "PATH=C:\\DOS\0PROMPT=$N$G\0\0"s},
      {"EmptyValueRemoves", Dos(kPathPrompt), "PROMPT=", 0, "PATH=C:\\DOS\0\0"s},
      {"RemovingTheLastLeavesTwoZeros", Dos({"ANSWER=Y"}), "ANSWER=", 0, "\0\0"s},
      {"RemovingAnAbsentNameRebuildsOnly", Dos(kPathPrompt), "ANSWER=", 0, "PATH=C:\\DOS\0PROMPT=$P$G\0\0"s},
      {"NameInCapitalsValueAsTyped", Dos(kPathPrompt), "answer=Yes", 0, "PATH=C:\\DOS\0PROMPT=$P$G\0ANSWER=Yes\0\0"s},
      {"ValueKeepsEveryByte", Dos(kPathPrompt), "K=a b\t\xB0", 0, "PATH=C:\\DOS\0PROMPT=$P$G\0K=a b\t\xB0\0\0"s},
      {"TwoEqualsIsNoAssignment", Dos(kPathPrompt), "A=B=C", 1, ""},
      {"EqualsFirstIsNoAssignment", Dos(kPathPrompt), "=X", 1, ""},
      {"NoEqualsIsNoAssignment", Dos(kPathPrompt), "ABC", 1, ""},
      {"EmptyTextIsNoAssignment", Dos(kPathPrompt), "", 1, ""},
      {"SmallNamesOfOthersWrittenInCapitals", Dos({"windir=C:\\WIN", "PATH=C:\\DOS"}), "ANSWER=Y", 0,
       "WINDIR=C:\\WIN\0PATH=C:\\DOS\0ANSWER=Y\0\0"s},
      {"SmallNameMatchesItsCapitals", Dos({"windir=C:\\WIN", "PATH=C:\\DOS"}), "WINDIR=D:\\W", 0,
       "WINDIR=D:\\W\0PATH=C:\\DOS\0\0"s},
      // 24 of 32 bytes used: 8 free, less than name, value and 4.
      {"NoRoomEvenWhenTheValueShrinks", Dos({"PATH=C:\\DOS", "ANSWER=YES"}, 32), "ANSWER=N", 2, ""},
      {"NoRoomEvenToRemove", Dos({"PATH=C:\\DOS", "ANSWER=YES"}, 32), "ANSWER=", 2, ""},
      // 5 of 16 used: 7 characters of name and value pass the test exactly.
      {"RoomTestAtItsLimit", Dos({"A=1"}, 16), "B=123456", 0, "A=1\0B=123456\0\0"s},
      {"RoomTestOneOver", Dos({"A=1"}, 16), "B=1234567", 2, ""},
      // 41 of 48 used: the new string passes, the long own string does not.
      {"RoomTestOfEachOwnString", Dos({"A=1", "LONG=" + std::string(30, 'v')}, 48), "B=2", 2, ""},
      // 14 of 32 used: an own string may have 14 characters of name and
      // value; one that goes back unchanged counts all its characters.
      {"OwnStringAtTheRoomLimit", Own(Dos({m10}, 32), {v10}), "B=2", 0, v10 + "\0B=2\0\0"s},
      {"OwnStringOneOverTheRoomLimit", Own(Dos({m10}, 32), {v10 + "v"}), "B=2", 2, ""},
      {"CarriedStringAtTheRoomLimit", Own(Dos({m10}, 32), {"ABCDEFGHIJKLMN"}), "B=2", 0, "ABCDEFGHIJKLMN\0B=2\0\0"s},
      {"CarriedStringCountsItsWholeLength", Own(Dos({m10}, 32), {"ABCDEFGHIJKLMNO"}), "B=2", 2, ""},
      // 17 of 320 used: the 300-character string it replaces counts 299.
      {"ReplacedLongStringCountsNameAndValue", Own(Dos({"M=" + std::string(13, 'm')}, 320), {kLong}), "LONG=short", 0,
       "LONG=short\0\0"s},
      // The program's own list is longer than the master's: 32 bytes fit
      // the block exactly, 33 do not.
      {"RebuiltListFillsTheBlock", Own(Dos({"A=1"}, 32), {"A=1", b15}), "C=123456", 0,
       "A=1\0"s + b15 + "\0C=123456\0\0"s},
      {"RebuiltListOneByteTooLong", Own(Dos({"A=1"}, 32), {"A=1", b15}), "C=1234567", 2, ""},
      {"NearCopyFilledExactly", Own(Dos({"A=1"}, 2048), {"A=1", b2038}), "C=1", 0, "A=1\0"s + b2038 + "\0C=1\0\0"s},
      {"NearCopyOneByteTooLong", Own(Dos({"A=1"}, 2048), {"A=1", b2038}), "C=12", 2, ""},
      {"LargeBlockFilledExactly", Own(Dos({"A=1"}, 2064), {"A=1", b2054}), "C=1", 0, "A=1\0"s + b2054 + "\0C=1\0\0"s},
      {"LargeBlockOneByteTooLong", Own(Dos({"A=1"}, 2064), {"A=1", b2054}), "C=12", 2, ""},
      {"LargeBlockRebuiltInPlace", Dos({"windir=C:\\WIN", b2054, "EMPTY=", "prompt=$P$G"}, 6144), "PROMPT=$N$G", 0,
       "WINDIR=C:\\WIN\0"s + b2054 + "\0PROMPT=$N$G\0\0"s},
      // No own string: no room test, and the block is rebuilt from nothing.
      {"EmptyOwnEnvironmentSkipsRoomTests", Own(Dos({"PATH=C:\\DOS\\BIN"}, 32), {}), "X=123456789012", 0,
       "X=123456789012\0\0"s},
      {"EmptyOwnEnvironmentStillKeepsTheLimit", Own(Dos({"A=1"}, 16), {}), "ABCDEFGHIJ=KLMN", 2, ""},
      {"EmptyMasterBlock", Dos({}), "ANSWER=Y", 0, "ANSWER=Y\0\0"s},
      {"OddStringsCarriedOverUnchanged", Dos({"ABC", "A=B=C", "=X", kLong, "path=C:\\"}, 1024), "ANSWER=Y", 0,
       "ABC\0A=B=C\0=X\0"s + kLong + "\0PATH=C:\\\0ANSWER=Y\0\0"s},
      {"EmptyValuesAreLeftOut", Dos({"EMPTY=", "PATH=C:\\DOS", "lower="}), "ANSWER=Y", 0,
       "PATH=C:\\DOS\0ANSWER=Y\0\0"s},
      {"EmptyValueStringIsReplacedByName", Dos({"EMPTY=", "PATH=C:\\DOS"}), "EMPTY=now", 0,
       "EMPTY=now\0PATH=C:\\DOS\0\0"s},
      {"LongStringIsReplacedByName", Dos({"A=1", kLong, "B=2"}, 1024), "LONG=short", 0, "A=1\0LONG=short\0B=2\0\0"s},
      {"Dos320TakesTheBlockAfterTheShell", DecoyUnder(3, 20), "ANSWER=Y", 0, appended},
      {"Dos329TakesTheBlockAfterTheShell", DecoyUnder(3, 29), "ANSWER=Y", 0, appended},
      {"Dos330TakesTheFieldsBlock", DecoyUnder(3, 30), "ANSWER=Y", 0, appended, true},
      {"Dos310TakesTheFieldsBlock", DecoyUnder(3, 10), "ANSWER=Y", 0, appended, true},
      {"FieldZeroTakesTheBlockAfterTheShell", With(&sim::DosSetup::envFieldZero), "ANSWER=Y", 0, appended},
      {"BlockOwnedByAnotherPrefix", With(&sim::DosSetup::ownerMismatch), "ANSWER=Y", 2, ""},
      {"NoPrefixIsItsOwnParent", With(&sim::DosSetup::noSelfParent), "ANSWER=Y", 2, ""},
      {"NoSelfParentAboveASecondShell", With(&sim::DosSetup::noSelfParent, SecondShell({})), "ANSWER=Y", 2, ""},
      // The program's copy comes from the second shell, and so does the list.
      {"SecondShellStoresIntoThePrimary", SecondShell({"PATH=C:\\DOS", "INNER=1", "PROMPT=[2]$G"}), "ANSWER=Y", 0,
       "PATH=C:\\DOS\0INNER=1\0PROMPT=[2]$G\0ANSWER=Y\0\0"s},
  };
}

class MasterEnvStore : public MasterEnv, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(MasterEnvStore, WritesExactlyTheRebuiltList) {
  const StoreCase& c = GetParam();
  Prepare(c.dos);
  uint16_t block = c.intoFieldBlock ? FieldBlock() : pc.MasterEnvSeg();
  ASSERT_EQ(Store(c.assignment), c.code);
  if (c.code == kEnvStored) {
    ExpectOnlyWritten(block, c.block);
  } else {
    ExpectNothingWritten();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MasterEnvStore, ::testing::ValuesIn(StoreCases()),
                         [](const ::testing::TestParamInfo<StoreCase>& info) { return info.param.title; });

// ---- the parts under the store

TEST(SplitAssignment, NameInCapitalsOrBothEmpty) {
  struct Case {
    std::string text, name, value;
  } cases[] = {
      {"answer=Yes", "ANSWER", "Yes"},
      {"X=", "X", ""},
      {"a1_z=b=", "", ""},
      {"A=B=C", "", ""},
      {"=X", "", ""},
      {"ABC", "", ""},
      {"", "", ""},
      {"=", "", ""},
      {"\x84x=\x84", "\x84X", "\x84"},
      {"n= v ", "N", " v "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Text name, value;
    TextSetZ(name, "junk");
    TextSetZ(value, "junk");
    SplitAssignment(T(c.text), name, value);
    EXPECT_EQ(S(name), c.name);
    EXPECT_EQ(S(value), c.value);
  }
}

TEST_F(MasterEnv, SizeAndUseOfTheBlock) {
  sim::DosSetup setup = Dos(kPathPrompt);
  setup.masterBytes = 100;  // DOS hands out whole paragraphs: 112 bytes
  setup.programEnvGiven = true;
  setup.programVars = {"A=1"};
  Prepare(setup);
  uint16_t shell = 0, size = 0, used = 0;
  bool found = false;
  RunCore([&] {
    found = FindShellPrefix(shell);
    size = MasterEnvSize();
    used = MasterEnvUsed();
  });
  EXPECT_TRUE(found);
  EXPECT_EQ(shell, pc.ShellPsp());
  EXPECT_EQ(size, 112);
  EXPECT_EQ(used, 12 + 12 + 1);

  // A block without its double zero is used past its end.
  for (uint16_t i = 0; i < 112; ++i) pc.Poke(pc.MasterEnvSeg(), i, 'x');
  RunCore([&] { used = MasterEnvUsed(); });
  EXPECT_EQ(used, 114);
  EXPECT_EQ(Store("B=2"), kEnvNoRoom);
  ExpectNothingWritten();
}

// The list ends at the first pair of zero bytes, wherever it starts; the
// pair may end on the byte after the block.
TEST_F(MasterEnv, UseEndsAtTheFirstPairOfZeros) {
  struct Case {
    std::string bytes;  // from offset 0; the rest of the 32-byte block and the byte after it are 'x'
    uint16_t used;
  } cases[] = {
      {"\0\0"s, 2},
      {"A=1\0\0"s, 5},
      {"AB=1\0\0"s, 6},
      {"AB=1\0\0\0"s, 6},
      {"A\0B\0\0"s, 5},
      {"AB\0C\0\0"s, 6},
      {"A=1\0B=2\0\0\0\0"s, 9},
      {std::string(31, 'x') + '\0', 34},  // the byte after the block is not zero
      {std::string(31, 'x') + "\0\0"s, 33},
      {"", 34},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.used);
    Prepare(Dos({}, 32));
    uint16_t seg = pc.MasterEnvSeg();
    for (uint16_t i = 0; i < 33; ++i) pc.Poke(seg, i, i < c.bytes.size() ? uint8_t(c.bytes[i]) : 'x');
    uint16_t used = 0;
    RunCore([&] { used = MasterEnvUsed(); });
    EXPECT_EQ(used, c.used);
  }
}

TEST_F(MasterEnv, NotFoundGivesZeroSize) {
  sim::DosSetup setup;
  setup.noSelfParent = true;
  Prepare(setup);
  uint16_t size = 1, used = 1;
  bool found = true;
  RunCore([&] {
    uint16_t shell;
    found = FindShellPrefix(shell);
    size = MasterEnvSize();
    used = MasterEnvUsed();
  });
  EXPECT_FALSE(found);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(used, 0);
}

// The shell is looked for at the program's own prefix and at most eight
// ancestors: a chain of fake prefixes above the shell moves the primary one
// to step 8 (found) or step 9 (not found).
TEST_F(MasterEnv, WalkStopsAfterEightParents) {
  for (int ancestors : {7, 8}) {
    SCOPED_TRACE(ancestors);
    sim::DosSetup setup = Dos(kPathPrompt);
    Prepare(setup);
    uint16_t below = pc.ShellPsp();
    uint16_t top = 0;
    for (int i = 0; i < ancestors; ++i) {
      top = uint16_t(0x0800 + i * 0x10);
      pc.PokeW(below, psp::kParent, top);
      pc.PokeW(top, psp::kParent, top);
      pc.PokeW(top, psp::kEnvironment, pc.MasterEnvSeg());
      below = top;
    }
    pc.PokeW(uint16_t(pc.MasterEnvSeg() - 1), mcb::kOwner, top);
    uint8_t code = Store("ANSWER=Y");
    if (ancestors == 7) {
      EXPECT_EQ(code, kEnvStored);
      ExpectOnlyWritten(pc.MasterEnvSeg(), "PATH=C:\\DOS\0PROMPT=$P$G\0ANSWER=Y\0\0"s);
    } else {
      EXPECT_EQ(code, kEnvNoRoom);
      ExpectNothingWritten();
    }
  }
}

// With the field 0, the block after the shell's memory wraps to segment 0;
// a control block at FFFFh owned by the shell makes that address "found".
TEST_F(MasterEnv, BlockAtSegmentZeroGivesThree) {
  sim::DosSetup setup = Dos(kPathPrompt);
  setup.envFieldZero = true;
  Prepare(setup);
  uint16_t shell = pc.ShellPsp();
  pc.PokeW(uint16_t(shell - 1), mcb::kSizeParas, uint16_t(0x10000 - shell - 1));
  pc.PokeW(0xFFFF, mcb::kOwner, shell);
  pc.PokeW(0xFFFF, mcb::kSizeParas, 1);
  EXPECT_EQ(Store("ANSWER=Y"), kEnvNoBlock);
  ExpectNothingWritten();
}

// A prefix without an environment (field 0) has no strings to copy, even
// though the vector table at segment 0 starts with non-zero bytes.
TEST_F(MasterEnv, NoOwnEnvironmentIsAnEmptyOne) {
  Prepare(Dos(kPathPrompt));
  pc.PokeW(0, 0, 0xFF53);
  pc.PokeW(0, 2, 0xF000);
  EXPECT_EQ(Store("ANSWER=Y", [] { FarPokeW(OwnPrefixSegment(), psp::kEnvironment, 0); }), kEnvStored);
  ExpectOnlyWritten(pc.MasterEnvSeg(), "ANSWER=Y\0\0"s);
}

// ---- random environments

struct Rng {
  std::mt19937 gen{20261220};
  int Below(int n) { return int(gen() % uint32_t(n)); }
  std::string Name() {
    static const char kChars[] = "ABCDEFGHIJabcdef_1";
    std::string s;
    for (int n = 1 + Below(8); n > 0; --n) s += kChars[Below(sizeof kChars - 1)];
    return s;
  }
  std::string Value(int most) {
    std::string s;
    for (int n = Below(most + 1); n > 0; --n) s += char(0x20 + Below(0xDF));  // blank to FEh, "=" now and then
    return s;
  }
};

std::string Upper(std::string s) {
  for (char& c : s) c = UpperChar(c);
  return s;
}
std::string ToLower(std::string s) {
  for (char& c : s) c = (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
  return s;
}

// Name of a plain NAME=value string, or "" for anything else.
std::string NameOf(const std::string& s) {
  size_t at = s.find('=');
  if (at == 0 || at == std::string::npos || s.find('=', at + 1) != std::string::npos) return "";
  return s.substr(0, at);
}

// A list of strings, some of them odd; no two names are the same in capitals.
Strings RandomList(Rng& rng, int most) {
  Strings vars;
  std::vector<std::string> names;
  for (int n = rng.Below(most + 1); n > 0; --n) {
    std::string s;
    switch (rng.Below(12)) {
      case 0:  // an empty value
        s = rng.Name() + "=";
        break;
      case 1:  // more than a text holds
        s = rng.Name() + "=" + std::string(251 + rng.Below(50), 'q');
        break;
      case 2:
        s = "=" + rng.Name();
        break;
      case 3:
        s = rng.Name() + "=a=b";
        break;
      case 4:
        s = rng.Name();
        break;
      default:
        s = rng.Name() + "=" + rng.Value(20);
        break;
    }
    std::string name = Upper(NameOf(s));
    bool twice = false;
    for (const std::string& seen : names) twice = twice || (!name.empty() && seen == name);
    if (twice) continue;
    names.push_back(name);
    vars.push_back(s);
  }
  return vars;
}

// The list a block holds from offset 0, read back string by string.
Strings ListAt(const sim::SimPc& pc, uint16_t seg) { return sim::EnvBlock::Read(pc, seg, sim::kMaxEnvBytes).Strings(); }

size_t Bytes(const Strings& vars) {
  size_t n = 0;
  for (const std::string& v : vars) n += v.size() + 1;
  return n;
}

// Random environments, checked against what must hold of any store rather
// than against a second copy of the rules: a refused store changes no byte
// anywhere; a store writes one list from the start of the block and nothing
// at or past its size; the variable is there once with its value (or not at
// all when removed); every other string of the program's environment is
// there in its order, a variable under its name in capitals (or left out
// when its value is empty, as it is unset anyway), anything else byte for
// byte. A block with room to spare for everything takes every store.
//
// `filler` puts a string of that many characters first in the master
// block only, which makes every block larger than a near copy; the
// program's own list, which the block is rebuilt from, stays as it was.
void MasterEnv::RandomStores(uint32_t seed, size_t filler) {
  Rng rng;
  rng.gen.seed(seed);
  int stored = 0, refused = 0, tightStored = 0;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    sim::DosSetup setup;
    setup.masterVars = RandomList(rng, 8);
    setup.programEnvGiven = rng.Below(4) == 0;
    Strings own = setup.programEnvGiven ? RandomList(rng, 8) : setup.masterVars;
    setup.programVars = own;

    std::string name;
    if (!own.empty() && rng.Below(2)) name = Upper(NameOf(own[size_t(rng.Below(int(own.size())))]));
    if (name.empty()) name = Upper(rng.Name());
    std::string value = rng.Below(6) == 0 ? "" : rng.Value(30);
    std::replace(value.begin(), value.end(), '=', '-');
    bool assignment = rng.Below(10) != 0;
    if (filler != 0) {
      setup.masterVars.insert(setup.masterVars.begin(), "FILL=" + std::string(filler, 'f'));
      setup.programEnvGiven = true;
    }

    size_t used = Bytes(setup.masterVars) + 2;  // at most: the closing zero, or two for an empty list
    bool generous = rng.Below(2) == 0;
    size_t spare = generous ? Bytes(own) + name.size() + value.size() + 8 : 0;
    setup.masterBytes = uint16_t(used + spare + size_t(rng.Below(48)));
    Prepare(setup);
    uint16_t block = pc.MasterEnvSeg();
    size_t size = BlockBytes(block);

    uint8_t code = Store(assignment ? (rng.Below(2) ? name : ToLower(name)) + "=" + value : name + "=x=y");
    if (!assignment) {
      ASSERT_EQ(code, kEnvNotAssignment);
    } else if (generous) {
      ASSERT_EQ(code, kEnvStored);
    } else {
      ASSERT_TRUE(code == kEnvStored || code == kEnvNoRoom) << int(code);
    }
    if (code != kEnvStored) {
      ++refused;
      ExpectNothingWritten();
      continue;
    }
    ++stored;
    tightStored += generous ? 0 : 1;

    Strings now = ListAt(pc, block);
    ASSERT_LE(ListBytes(now).size(), size);
    ExpectOnlyWritten(block, ListBytes(now));

    Strings others;
    int times = 0;
    for (const std::string& t : now) {
      if (NameOf(t) == name) {
        ++times;
        EXPECT_EQ(t, name + "=" + value);
      } else {
        others.push_back(t);
      }
    }
    EXPECT_EQ(times, value.empty() ? 0 : 1);

    Strings kept;
    for (const std::string& s : own) {
      std::string n = NameOf(s);
      if (!n.empty() && Upper(n) == name) continue;  // the stored variable itself
      if (n.empty() || s.size() > 255) {
        kept.push_back(s);
      } else if (s.size() > n.size() + 1) {
        kept.push_back(Upper(n) + s.substr(n.size()));
      }
    }
    EXPECT_EQ(others, kept);
  }
  EXPECT_GT(stored, 100);
  EXPECT_GT(refused, 30);
  EXPECT_GT(tightStored, 10);
}

TEST_F(MasterEnv, RandomStoresKeepEverythingElse) { RandomStores(20261220, 0); }
TEST_F(MasterEnv, RandomStoresIntoLargeBlocks) { RandomStores(4711, 2100); }

}  // namespace
