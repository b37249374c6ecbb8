// Whole screens against reviewed golden dumps in tests/golden/: text rows
// and an attribute map. TLV_UPDATE_GOLDEN=1 writes them anew after a change
// that is meant; the diff then shows what moved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/sim_fixture.h"
#include "tools/harness/terminal.h"

namespace {

// One program run and the dump its screen must match. RunProgram gets program and tail, and file
// names the dump under tests/golden/ and also gives the test its name, so two rows must not share
// a file.
struct GoldenCase {
  const char* file;
  const char* program;
  const char* tail;
  uint16_t key;  // 0: none
};

class Golden : public SimTest, public ::testing::WithParamInterface<GoldenCase> {};

std::string Path(const char* file) { return std::string(TLV_SOURCE_DIR) + "/tests/golden/" + file; }

TEST_P(Golden, ScreenMatchesItsDump) {
  const GoldenCase& c = GetParam();
  // The key has to be in before the run: RunProgram comes back only with the program's result, too
  // late to answer a wait for a key.
  if (c.key != 0) pc.PushKey(c.key);
  sim::RunResult r = RunProgram(c.program, c.tail);
  // Stops here if the run failed, so update mode never writes the screen of a failed run as
  // golden.
  ASSERT_EQ(r.exitCode, 0) << r.failure;
  std::string dump = harness::GoldenDump(pc);
  // Being set is enough, even to an empty value. The unnamed stream closes at the end of this
  // statement, so the read below sees the whole file. Binary mode on both sides keeps line ends
  // from being translated.
  if (std::getenv("TLV_UPDATE_GOLDEN") != nullptr) std::ofstream(Path(c.file), std::ios::binary) << dump;
  std::ifstream in(Path(c.file), std::ios::binary);
  ASSERT_TRUE(in) << "no golden file " << Path(c.file) << " (TLV_UPDATE_GOLDEN=1 writes it)";
  std::stringstream want;
  want << in.rdbuf();
  EXPECT_EQ(dump, want.str());
}

INSTANTIATE_TEST_SUITE_P(Screens, Golden,
                         ::testing::Values(GoldenCase{"tlvscr-usage.txt", "TLVSCR", "", 0},
                                           GoldenCase{"tlvscr-short.txt", "TLVSCR", "/SHORT", 0},
                                           GoldenCase{"tlvscr-all.txt", "TLVSCR", "/ALL", 0x1C0D},
                                           GoldenCase{"tlvfile-usage.txt", "TLVFILE", "", 0},
                                           GoldenCase{"tlvscr-menu.txt", "TLVSCR", "MENU 10 5 3 Red Green Blue", 27},
                                           GoldenCase{"tlvsys-usage.txt", "TLVSYS", "", 0},
                                           GoldenCase{"tlvsys-short.txt", "TLVSYS", "/SHORT", 0},
                                           GoldenCase{"tlvsys-all.txt", "TLVSYS", "/ALL", 0x1C0D},
                                           GoldenCase{"tlvscr-sbox.txt", "TLVSCR", "SBOX 10 5 40 12 $1F $08 L", 0},
                                           GoldenCase{"tlvscr-fill.txt", "TLVSCR",
                                                      "FILL 5 3 30 10 $4E + - + : + - + : .", 0}),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                           // gtest takes only letters, digits and underscores in these names:
                           // "tlvscr-usage.txt" loses its last four characters and becomes
                           // tlvscr_usage. A file name needs a three-letter extension for this cut
                           // to fit.
                           std::string n = info.param.file;
                           std::string out;
                           for (char ch : n.substr(0, n.size() - 4)) out += (ch == '-') ? '_' : ch;
                           return out;
                         });

}  // namespace
