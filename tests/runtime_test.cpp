// The vectors every run takes over: pointed at the program's own handlers by
// the start-up, and as they were once the run has ended, whichever way it
// ends.
#include <gtest/gtest.h>

#include <functional>

#include "common/program.h"
#include "common/usage.h"
#include "platform/pc.h"
#include "tests/sim_fixture.h"
#include "toolkit/console.h"

namespace {

// Vectors a DOS session might hold before the program starts.
constexpr uint32_t kBiosBreak = 0xF000FF53;
constexpr uint32_t kDosCtrlC = 0x00701234;
constexpr uint32_t kDosCritical = 0x00705678;

const Command kRows[] = {{nullptr, "ONE", nullptr, 0, 0}};
const Program kUsage = {TLV_BANNER("TEST", "Test"), "  Usage:  TEST command", kRows, 1, nullptr, 0};

struct EndCase {
  const char* title;
  std::function<void(sim::SimPc&)> end;  // how the run ends, after the start-up
  int exitCode;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.title; }

const EndCase kEnds[] = {
    {"ReturnFromTheCommand", [](sim::SimPc&) {}, 0},
    {"UsageScreen", [](sim::SimPc&) { ShowUsage(kUsage); }, 0},
    {"CtrlBreakAtAConsoleWrite",
     [](sim::SimPc& pc) {
       pc.PushCtrlBreak();
       ConsoleWriteZ("never written");
     },
     255},
};

class RunTimeVectors : public SimTest, public ::testing::WithParamInterface<EndCase> {
 protected:
  void SetVector(uint8_t vector, uint32_t value) {
    pc.PokeW(ivt::kSeg, uint16_t(vector * 4), uint16_t(value));
    pc.PokeW(ivt::kSeg, uint16_t(vector * 4 + 2), uint16_t(value >> 16));
  }
  uint32_t Ours(uint16_t handlerOffset) const { return uint32_t(pc.ProgramPsp()) << 16 | handlerOffset; }
};

TEST_P(RunTimeVectors, TakenForTheRunAndGivenBackAtItsEnd) {
  const EndCase& c = GetParam();
  SetVector(ivt::kCtrlBreak, kBiosBreak);
  SetVector(ivt::kCtrlC, kDosCtrlC);
  SetVector(ivt::kCriticalError, kDosCritical);
  uint32_t during[3] = {};
  sim::RunResult r = RunCore([&] {
    during[0] = pc.Vector(ivt::kCtrlBreak);
    during[1] = pc.Vector(ivt::kCtrlC);
    during[2] = pc.Vector(ivt::kCriticalError);
    c.end(pc);
  });
  ASSERT_TRUE(r.failure.empty()) << r.failure;
  EXPECT_EQ(r.exitCode, c.exitCode);
  EXPECT_EQ(during[0], Ours(sim::kBreakHandlerOffset));
  EXPECT_EQ(during[1], Ours(sim::kCtrlCHandlerOffset));
  EXPECT_EQ(during[2], Ours(sim::kCriticalHandlerOffset));
  EXPECT_EQ(pc.Vector(ivt::kCtrlBreak), kBiosBreak);
  EXPECT_EQ(pc.Vector(ivt::kCtrlC), kDosCtrlC);
  EXPECT_EQ(pc.Vector(ivt::kCriticalError), kDosCritical);
}

INSTANTIATE_TEST_SUITE_P(Ends, RunTimeVectors, ::testing::ValuesIn(kEnds),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.title; });

// A run that ends without the start-up (a helper program that never takes
// the vectors) leaves them alone, even after a run that took them and was
// stopped before it could give them back.
TEST_F(RunTimeVectors, ARunWithoutTheStartUpLeavesThemAlone) {
  SetVector(ivt::kCtrlBreak, kBiosBreak);
  ASSERT_FALSE(RunCore([] { ConsoleReadKey(); }).failure.empty());  // no key: the model stops it
  SetVector(ivt::kCtrlBreak, 0x12345678);
  sim::RunResult r = pc.Run([] { EndProgram(7); }, "");
  EXPECT_EQ(r.exitCode, 7);
  EXPECT_EQ(pc.Vector(ivt::kCtrlBreak), 0x12345678u);
}

}  // namespace
