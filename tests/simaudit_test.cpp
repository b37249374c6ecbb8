// The simulated PC's audit of a run's memory, its limits on virtual time,
// and the raw command tail: what the fuzz target relies on to call a run
// faulty.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/masterenv.h"
#include "platform/pc.h"
#include "platform/platform.h"
#include "tests/sim_fixture.h"
#include "tools/harness/programs.h"

namespace {

class SimAudit : public SimTest {
 protected:
  // A run that does nothing but `body`, without the programs' start-up.
  sim::RunResult Bare(const std::function<void()>& body) {
    // Leaving out ProgramStart keeps its memory accesses out of the count, so the strays a test
    // counts come from its body. EndProgram is reached only if the body returns; the endless loops
    // below are stopped by the model's limits.
    return pc.Run(
        [&] {
          body();
          EndProgram(0);
        },
        "");
  }
};

struct Place {
  const char* what;
  std::function<FarPtr(sim::SimPc&)> at;
  bool allowed;
};
void PrintTo(const Place& p, std::ostream* os) { *os << p.what; }

FarPtr Psp(sim::SimPc& pc, uint16_t off) { return FarPtr{pc.ProgramPsp(), off}; }

// Several rows probe both sides of a region's end, so a bound that is off by one fails: 25 rows of
// 160 bytes make offset 3999 the last visible byte and 4000 the first stray one.
const Place kPlaces[] = {
    {"BIOS data area",
     [](sim::SimPc&) {
       return FarPtr{bda::kSeg, bda::kKbdFlags};
     },
     true},
    {"first cell",
     [](sim::SimPc&) {
       return FarPtr{video::kColorSeg, 0};
     },
     true},
    {"last visible byte",
     [](sim::SimPc&) {
       return FarPtr{video::kColorSeg, 25 * 160 - 1};
     },
     true},
    {"past the visible screen",
     [](sim::SimPc&) {
       return FarPtr{video::kColorSeg, 25 * 160};
     },
     false},
    {"mono memory on a colour screen",
     [](sim::SimPc&) {
       return FarPtr{video::kMonoSeg, 0};
     },
     false},
    {"master block",
     [](sim::SimPc& pc) {
       return FarPtr{pc.FoundEnvSeg(), 0};
     },
     true},
    {"master block's last byte",
     [](sim::SimPc& pc) {
       return FarPtr{pc.FoundEnvSeg(), uint16_t(pc.FoundEnvBytes() - 1)};
     },
     true},
    {"past the master block",
     [](sim::SimPc& pc) {
       return FarPtr{pc.FoundEnvSeg(), pc.FoundEnvBytes()};
     },
     false},
    {"master block's control block",
     [](sim::SimPc& pc) {
       // DOS keeps a memory block's control block in the paragraph just below it, and offset 3
       // lies in its size field, so a write here would damage DOS's chain of blocks.
       return FarPtr{uint16_t(pc.FoundEnvSeg() - 1), 3};
     },
     false},
    {"own prefix's tail", [](sim::SimPc& pc) { return Psp(pc, psp::kTailText); }, true},
    {"past the prefix", [](sim::SimPc& pc) { return Psp(pc, 0x100); }, false},
    {"own environment copy",
     [](sim::SimPc& pc) {
       return FarPtr{pc.PeekW(pc.ProgramPsp(), psp::kEnvironment), 0};
     },
     false},
    {"transfer area's end",
     [](sim::SimPc& pc) {
       FarPtr t = pc.TransferArea();
       return FarPtr{t.seg, uint16_t(t.off + kTransferBytes - 1)};
     },
     true},
    {"past the transfer area",
     [](sim::SimPc& pc) {
       FarPtr t = pc.TransferArea();
       return FarPtr{t.seg, uint16_t(t.off + kTransferBytes)};
     },
     false},
    {"Ctrl-C vector",
     [](sim::SimPc&) {
       return FarPtr{0, ivt::kCtrlC * 4 + 3};
     },
     true},
    {"Ctrl-Break vector",
     [](sim::SimPc&) {
       return FarPtr{0, ivt::kCtrlBreakVector};
     },
     true},
    {"DOS's vector",
     [](sim::SimPc&) {
       return FarPtr{0, 0x21 * 4};
     },
     false},
    {"terminate vector",
     [](sim::SimPc&) {
       return FarPtr{0, ivt::kTerminate * 4};
     },
     false},
    {"free memory",
     [](sim::SimPc&) {
       return FarPtr{0x9000, 0x1234};
     },
     false},
};

class SimAuditPlaces : public SimAudit, public ::testing::WithParamInterface<Place> {};

TEST_P(SimAuditPlaces, ADirectWriteIsStrayExactlyOutsideTheRegions) {
  const Place& p = GetParam();
  // The address is worked out before the run starts, so the prefix and the transfer area must
  // already be where the run will have them.
  FarPtr at = p.at(pc);
  sim::RunResult r = Bare([&] { FarPokeB(at.seg, at.off, 0x5A); });
  EXPECT_EQ(r.exitCode, 0);
  if (p.allowed) {
    EXPECT_EQ(r.strayCount, 0u);
  } else {
    ASSERT_EQ(r.strayCount, 1u);
    // Strays are recorded as 20-bit linear addresses: 9000:1234 gives 90000h + 1234h = 91234h, and
    // the mask wraps a sum past 1 MB to the bottom of memory.
    EXPECT_EQ(r.strays[0].address, ((uint32_t(at.seg) << 4) + at.off) & 0xFFFFF);
    EXPECT_TRUE(r.strays[0].write);
    EXPECT_TRUE(r.strays[0].byProgram);
  }
}

INSTANTIATE_TEST_SUITE_P(Places, SimAuditPlaces, ::testing::ValuesIn(kPlaces));

TEST_F(SimAudit, TheVisibleScreenFollowsTheRowsAndTheAdapter) {
  pc.SetRows(50);
  sim::RunResult r = Bare([] {
    // 50 rows of 160 bytes end at offset 7999, so this write is still on the screen and the next,
    // at 8000, is the one stray.
    FarPokeB(video::kColorSeg, 50 * 160 - 1, 1);
    FarPokeB(video::kColorSeg, 50 * 160, 1);
  });
  ASSERT_EQ(r.strayCount, 1u);
  EXPECT_EQ(r.strays[0].address, 0xB8000u + 50 * 160);

  sim::SimPc mono(sim::Adapter::Mono);
  r = mono.Run(
      [] {
        FarPokeB(video::kMonoSeg, 0, 1);
        FarPokeB(video::kColorSeg, 0, 1);
        EndProgram(0);
      },
      "");
  ASSERT_EQ(r.strayCount, 1u);
  EXPECT_EQ(r.strays[0].address, 0xB8000u);
}

TEST_F(SimAudit, ServicesWriteForTheProgramUnderTheSameRules) {
  pc.SetCursor(79, 24);
  sim::RunResult r = Bare([] {
    Regs v;
    InitRegs(v);
    v.ax = 0x0941;  // two cells from the last one: the BIOS writes past the screen
    v.bl = 0x1F;
    v.cx = 2;
    Interrupt(0x10, v);
    Regs d;
    InitRegs(d);
    d.ax = 0x2521;  // a run has no business with DOS's own vector
    d.dx = 0x0200;
    Interrupt(0x21, d);
  });
  // Vector 21h lies at 84h to 87h, and its four bytes are the four strays. The character write
  // adds none to the count, though it asks for two cells at the last one.
  ASSERT_EQ(r.strayCount, 4u);
  for (const sim::StrayAccess& a : r.strays) {
    EXPECT_FALSE(a.byProgram);
    EXPECT_GE(a.address, 0x21u * 4);
    EXPECT_LT(a.address, 0x21u * 4 + 4);
  }
}

TEST_F(SimAudit, AReadPastThePrefixIsStrayAndOneInsideIsNot) {
  std::vector<uint8_t> got;
  sim::RunResult r = Bare([&] {
    uint16_t psp = OwnPrefixSegment();
    got.push_back(FarPeekB(psp, 0xFF));
    uint8_t block[4];
    // Four bytes from FEh reach to 101h, so the first two are inside the prefix and the last two
    // are stray, each counted by itself.
    FarRead(FarPtr{psp, 0xFE}, block, sizeof block);
  });
  ASSERT_EQ(r.strayCount, 2u);
  EXPECT_FALSE(r.strays[0].write);
  EXPECT_EQ(r.strays[0].address, (uint32_t(pc.ProgramPsp()) << 4) + 0x100);
  EXPECT_EQ(r.strays[1].address, (uint32_t(pc.ProgramPsp()) << 4) + 0x101);
}

// Where the block a correct search finds lies, for each way the DOS memory
// can be laid out; the core's own search must agree.
struct Layout {
  const char* what;
  std::function<void(sim::DosSetup&)> set;
  // What the search should give: the master block, a block that is not the master's, or no block
  // at all, which both searches tell by a size of 0.
  enum { kMaster, kOther, kNone } found;
};
void PrintTo(const Layout& l, std::ostream* os) { *os << l.what; }

const Layout kLayouts[] = {
    {"usual", [](sim::DosSetup&) {}, Layout::kMaster},
    {"second shell", [](sim::DosSetup& d) { d.secondShell = true; }, Layout::kMaster},
    {"field zero", [](sim::DosSetup& d) { d.envFieldZero = true; }, Layout::kMaster},
    {"decoy", [](sim::DosSetup& d) { d.envFieldDecoy = true; }, Layout::kOther},
    {"decoy under 3.25",
     [](sim::DosSetup& d) {
       d.envFieldDecoy = true;
       d.versionMajor = 3;
       d.versionMinor = 25;
     },
     Layout::kMaster},
    {"owner mismatch", [](sim::DosSetup& d) { d.ownerMismatch = true; }, Layout::kNone},
    {"no self parent", [](sim::DosSetup& d) { d.noSelfParent = true; }, Layout::kNone},
};

class SimAuditLayouts : public SimAudit, public ::testing::WithParamInterface<Layout> {};

// The model's answer is checked against the table first, then against FindMasterEnv run on the
// same PC. The segment is compared only when a block was found, since a size of 0 leaves it
// without meaning.
TEST_P(SimAuditLayouts, TheFoundBlockIsTheOneTheCoreFinds) {
  sim::DosSetup d;
  GetParam().set(d);
  pc.SetupDos(d);
  switch (GetParam().found) {
    case Layout::kMaster:
      EXPECT_EQ(pc.FoundEnvSeg(), pc.MasterEnvSeg());
      EXPECT_EQ(pc.FoundEnvBytes(), pc.MasterEnvBytes());
      break;
    case Layout::kOther:
      EXPECT_NE(pc.FoundEnvSeg(), pc.MasterEnvSeg());
      EXPECT_NE(pc.FoundEnvBytes(), 0);
      break;
    case Layout::kNone:
      EXPECT_EQ(pc.FoundEnvBytes(), 0);
      break;
  }
  MasterBlock core{};
  Bare([&] { core = FindMasterEnv(); });
  EXPECT_EQ(core.size, pc.FoundEnvBytes());
  if (core.size != 0) {
    EXPECT_EQ(core.segment, pc.FoundEnvSeg());
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, SimAuditLayouts, ::testing::ValuesIn(kLayouts));

TEST_F(SimAudit, ARunPastItsLimitStopsAndIsNotTakenForWaitingOnInput) {
  pc.limits.runUs = 10'000'000;
  uint64_t start = pc.NowUs();
  sim::RunResult r = Bare([] {
    for (;;) WaitMs(1000);
  });
  EXPECT_EQ(r.exitCode, -1);
  EXPECT_FALSE(r.awaitsInput);
  EXPECT_NE(r.failure.find("virtual time"), std::string::npos) << r.failure;
  // Ten waits bring the clock to exactly 10,000,000, which is not yet past the limit; the eleventh
  // takes it to 11,000,000 and the run stops.
  EXPECT_EQ(pc.NowUs() - start, 11'000'000u);
}

TEST_F(SimAudit, PollingWithNothingToComeEndsAtThePollLimitAsWaitingOnInput) {
  pc.limits.pollUs = 5'000'000;
  uint64_t start = pc.NowUs();
  sim::RunResult r = Bare([] {
    for (;;) {
      Regs k;
      InitRegs(k);
      // Function 01h only looks whether a key is there and does not wait for one, so virtual time
      // has to move on with the polling itself or the limit would never be reached.
      k.ah = 0x01;
      Interrupt(0x16, k);
    }
  });
  EXPECT_TRUE(r.awaitsInput) << r.failure;
  EXPECT_GT(pc.NowUs() - start, 5'000'000u);
  EXPECT_LE(pc.NowUs() - start, 5'200'000u);
}

// A program waiting for a held button to come up reads the mouse and
// waits, over and over, without asking the keyboard.
TEST_F(SimAudit, ReadingTheMouseWithNothingToComeEndsAtThePollLimitToo) {
  pc.limits.pollUs = 5'000'000;
  pc.limits.runUs = 60'000'000;  // a model that missed the wait stops here instead
  pc.MouseButton(0, true);
  // If keys left in the ring held off the poll limit, this run would go on to the 60-second limit
  // and awaitsInput would be false.
  for (int i = 0; i < 20; ++i) pc.PushKey(0x1C0D);  // the ring's 15 and more: keys nobody reads
  uint64_t start = pc.NowUs();
  sim::RunResult r = Bare([] {
    for (;;) {
      Regs m;
      InitRegs(m);
      m.ax = 3;
      Interrupt(0x33, m);
      WaitMs(200);
    }
  });
  EXPECT_TRUE(r.awaitsInput) << r.failure;
  EXPECT_GT(pc.NowUs() - start, 5'000'000u);
  // Each turn waits 200 ms, so the limit can be noticed a turn late; the allowance is two turns,
  // 400,000 microseconds.
  EXPECT_LE(pc.NowUs() - start, 5'400'000u);
}

TEST_F(SimAudit, ARawTailIsLaidDownExactly) {
  std::string bytes = "\x01 ab\x00z";
  bytes += std::string(120, 'Q');
  std::vector<uint8_t> seen;
  sim::RunResult r = pc.RunRawTail(
      [&] {
        // The tail area is the count byte at 80h and 127 bytes of text up to FFh, so 128 values
        // are read and seen[0] is the count.
        for (uint16_t i = psp::kTailCount; i < 0x100; ++i) seen.push_back(FarPeekB(OwnPrefixSegment(), i));
        EndProgram(0);
      },
      200, bytes);
  EXPECT_EQ(r.exitCode, 0);
  ASSERT_EQ(seen.size(), 128u);
  EXPECT_EQ(seen[0], 200);
  EXPECT_EQ(std::string(seen.begin() + 1, seen.begin() + 1 + long(bytes.size())), bytes);
  EXPECT_EQ(seen[127], 0);  // past the bytes given, nothing: no CR put in
  // 128 bytes are one more than fits behind the count byte, so the text is refused even though the
  // count given is 0.
  EXPECT_THROW(pc.RunRawTail([] { EndProgram(0); }, 0, std::string(128, 'x')), std::invalid_argument);
}

// A count byte above what a prefix holds never takes a program past its
// prefix, whatever the bytes.
TEST_F(SimAudit, EveryProgramKeepsToItsPrefixWhateverTheCount) {
  // Each tail fills all 127 bytes (the second is 8 + 119), so the first two hold neither a CR nor
  // a zero that could stop a program reading on past the prefix.
  const std::string tails[] = {std::string(127, 'A'), "ECHO 14 " + std::string(119, 'x'), std::string(127, '\0')};
  for (const harness::Program& p : harness::Programs()) {
    for (const std::string& tail : tails) {
      // 127 is the largest count the prefix has text for, 128 the first beyond it, and 255 the
      // largest a byte can hold.
      for (int count : {127, 128, 255}) {
        sim::SimPc fresh;
        sim::RunResult r = fresh.RunRawTail(p.entry, uint8_t(count), tail);
        EXPECT_EQ(r.strayCount, 0u) << p.name << " count " << count;
        EXPECT_TRUE(r.failure.empty()) << p.name << ": " << r.failure;
      }
    }
  }
}

}  // namespace
