// The shell's own reads and writes of the master block give what
// sim::EnvBlock gives, byte for byte, whatever a program left in it.
#include <gtest/gtest.h>

#include "platform/sim/sim_env_block.h"
#include "platform/sim/sim_pc.h"
#include "tools/batch/master_env.h"

namespace {

struct Start {
  const char* what;
  std::string bytes;  // the block's first bytes; the rest as `rest`
  uint8_t rest;
};

// Blocks as DOS and the programs may leave them: a normal list, an empty
// one, a name twice, a string at the very end without its zero, bytes
// after the list's end that are not zeros.
const Start kStarts[] = {
    {"a list", std::string("A=1\0PATH=C:\\\0B=two\0\0", 21), 0},
    {"no strings", std::string("\0\0", 2), 0},
    {"a name twice", std::string("X=1\0Y=2\0X=3\0\0", 13), 0},
    {"rubbish past the end", std::string("A=1\0\0", 5), 0xAA},
    {"a lower-case name and one that starts with =", std::string("a=low\0=odd\0A=up\0\0", 17), 0},
    {"no end in the block", std::string(64, 'Q'), 'Q'},
};

const struct {
  const char* name;
  const char* value;
} kSets[] = {{"A", "9"}, {"X", ""}, {"NEW", "value"}, {"", "x"}, {"B", "vvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvv"},
             {"PATH", ""}, {"BIG", "0123456789012345678901234567890123456789"}};

class ShellMasterBlock : public ::testing::Test {
 protected:
  ShellMasterBlock() {
    sim::DosSetup dos;
    dos.masterBytes = 64;
    pc.SetupDos(dos);
  }
  void Fill(const Start& s) {
    for (uint16_t i = 0; i < pc.MasterEnvBytes(); ++i) {
      pc.Poke(pc.MasterEnvSeg(), i, i < s.bytes.size() ? uint8_t(s.bytes[i]) : s.rest);
    }
  }
  std::vector<uint8_t> Block() {
    std::vector<uint8_t> b;
    for (uint16_t i = 0; i < pc.MasterEnvBytes(); ++i) b.push_back(pc.Peek(pc.MasterEnvSeg(), i));
    return b;
  }
  sim::SimPc pc;
};

TEST_F(ShellMasterBlock, ReadsAndWritesAsEnvBlockDoes) {
  for (const Start& start : kStarts) {
    for (const auto& set : kSets) {
      Fill(start);
      sim::EnvBlock env = sim::EnvBlock::Read(pc, pc.MasterEnvSeg(), pc.MasterEnvBytes());
      for (const char* name : {"A", "X", "PATH", "a", "", "NOPE", "Q"}) {
        EXPECT_EQ(batch::MasterVariable(pc, name), env.Get(name).value_or("")) << start.what << ", " << name;
      }
      // What the block holds after EnvBlock's Set and Write ...
      env.Set(set.name, set.value);
      bool fits = env.Fits(pc.MasterEnvBytes());
      std::vector<uint8_t> want = Block();
      if (fits) {
        env.Write(pc, pc.MasterEnvSeg(), pc.MasterEnvBytes());
        want = Block();
      }
      // ... is what it holds after the shell's own.
      Fill(start);
      EXPECT_EQ(batch::SetMasterVariable(pc, set.name, set.value), fits) << start.what << ", SET " << set.name;
      EXPECT_EQ(Block(), want) << start.what << ", SET " << set.name << "=" << set.value;
    }
  }
}

}  // namespace
