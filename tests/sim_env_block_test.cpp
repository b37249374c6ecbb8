// The one reading and writing of DOS's environment block on the host side,
// and of zero-ended strings in the model's memory.
#include "platform/sim/sim_env_block.h"

#include <gtest/gtest.h>

#include "platform/sim/sim_pc.h"
#include "platform/sim/sim_zstring.h"

namespace {

using Strings = std::vector<std::string>;

std::vector<uint8_t> B(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TEST(EnvBlock, ParseStopsAtTheListsEnd) {
  using namespace std::string_literals;
  const struct {
    std::string bytes;
    Strings strings;
    size_t end;  // 0: the bytes hold no end
  } cases[] = {
      {"A=1\0B=2\0\0junk\0\0"s, {"A=1", "B=2"}, 9},
      {"\0\0A=1\0\0"s, {}, 2},  // an empty list is two zeros
      {"\0A=1\0\0"s, {}, 0},
      {"A=1\0B=2"s, {"A=1", "B=2"}, 0},  // the last string ends with the bytes
      {"A=1\0"s, {"A=1"}, 0},
      {"NOEQUALS\0=\0\0"s, {"NOEQUALS", "="}, 12},
      {""s, {}, 0},
  };
  for (const auto& c : cases) {
    size_t end = 99;
    EXPECT_EQ(sim::EnvBlock::Parse(B(c.bytes), &end).Strings(), c.strings) << c.bytes;
    EXPECT_EQ(end, c.end) << c.bytes;
  }
}

TEST(EnvBlock, SerialiseAndRoomAgree) {
  const Strings lists[] = {{}, {"A=1"}, {"PATH=C:\\DOS", "X="}};
  for (const Strings& list : lists) {
    sim::EnvBlock env(list);
    std::vector<uint8_t> bytes = env.Serialise();
    EXPECT_EQ(bytes.size(), env.Bytes());
    EXPECT_TRUE(env.Fits(bytes.size()));
    EXPECT_FALSE(env.Fits(bytes.size() - 1));
    size_t end = 0;
    EXPECT_EQ(sim::EnvBlock::Parse(bytes, &end).Strings(), list);
    EXPECT_EQ(end, bytes.size());
  }
}

// A set string goes to the end, under its name as given; an empty value
// removes it; another name that only begins the same is not it.
TEST(EnvBlock, GetAndSet) {
  sim::EnvBlock env({"PATH=C:\\", "PATHX=1", "TEMP=C:\\T"});
  EXPECT_EQ(env.Get("PATH").value_or("-"), "C:\\");
  EXPECT_EQ(env.Get("PAT").value_or("-"), "-");
  env.Set("PATH", "D:\\");
  EXPECT_EQ(env.Strings(), (Strings{"PATHX=1", "TEMP=C:\\T", "PATH=D:\\"}));
  env.Set("TEMP", "");
  EXPECT_EQ(env.Strings(), (Strings{"PATHX=1", "PATH=D:\\"}));
  EXPECT_FALSE(env.Get("TEMP").has_value());
}

TEST(EnvBlock, ReadAndWriteInMemory) {
  sim::SimPc pc;
  constexpr uint16_t kSeg = 0x3000;
  for (uint16_t i = 0; i < 32; ++i) pc.Poke(kSeg, i, 0xEE);
  sim::EnvBlock({"A=1", "BB=22"}).Write(pc, kSeg, 16);
  EXPECT_EQ(pc.Peek(kSeg, 10), 0);  // the list's end
  EXPECT_EQ(pc.Peek(kSeg, 15), 0);  // zeros to the block's end
  EXPECT_EQ(pc.Peek(kSeg, 16), 0xEE);
  EXPECT_EQ(sim::EnvBlock::Read(pc, kSeg, 16).Strings(), (Strings{"A=1", "BB=22"}));
  EXPECT_EQ(sim::EnvBlock::Read(pc, kSeg, 6).Strings(), (Strings{"A=1", "BB"}));
}

TEST(ZString, ReadAndWrite) {
  sim::SimPc pc;
  constexpr uint16_t kSeg = 0x3000;
  for (uint16_t i = 0; i < 16; ++i) pc.Poke(kSeg, i, 'x');
  sim::WriteZ(pc, kSeg, 0, "AB");
  EXPECT_EQ(pc.Peek(kSeg, 2), 0);
  EXPECT_EQ(pc.Peek(kSeg, 3), 'x');
  EXPECT_EQ(sim::ReadZ(pc, kSeg, 0, 10), "AB");
  sim::WriteZ(pc, kSeg, 4, "CD", 6);  // a field: zeros to its end
  for (uint16_t i = 6; i < 10; ++i) EXPECT_EQ(pc.Peek(kSeg, i), 0) << i;
  EXPECT_EQ(pc.Peek(kSeg, 10), 'x');
  EXPECT_EQ(sim::ReadZ(pc, kSeg, 10, 3), "xxx");  // no zero within reach
}

}  // namespace
