// The host registry of programs against the DOS build's list, and the
// names a command line may give a program by.
#include "tools/harness/programs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "common/program.h"

namespace {

// PROGRAMS of tools/dos.mk as make itself evaluates it: a program whose
// folder has no sources yet (TLVSYS before system/ has any) is not there.
std::vector<std::string> DosPrograms() {
  std::string command = std::string("cd '") + TLV_SOURCE_DIR +
                        "' && env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s --no-print-directory -f tools/dos.mk "
                        "programs";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string text;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
  if (pclose(pipe) != 0) return {};
  std::istringstream words(text);
  std::vector<std::string> names;
  for (std::string w; words >> w;) names.push_back(w);
  return names;
}

TEST(ProgramRegistry, HoldsWhatTheDosBuildMakes) {
  std::vector<std::string> dos = DosPrograms();
  ASSERT_FALSE(dos.empty()) << "make -f tools/dos.mk programs gave nothing";
  // The real-DOS test helper runs only under DOS.
  dos.erase(std::remove(dos.begin(), dos.end(), "TLVTEST"), dos.end());
  std::vector<std::string> host;
  for (const harness::Program& p : harness::Programs()) host.push_back(p.name);
  std::sort(dos.begin(), dos.end());
  std::sort(host.begin(), host.end());
  EXPECT_EQ(host, dos) << "a program the DOS build makes needs its row in tools/harness/programs.cpp";
}

TEST(ProgramRegistry, FindsAProgramAsACommandLineNamesIt) {
  const struct {
    const char* typed;
    const char* found;  // nullptr: none
  } cases[] = {
      {"TLVSCR", "TLVSCR"},    {"tlvfile", "TLVFILE"}, {"TlvScr.Com", "TLVSCR"}, {"TLVFILE.COM", "TLVFILE"},
      {"TLVSCR.EXE", nullptr}, {"TLVSC", nullptr},     {"TLVSCRX", nullptr},     {".COM", nullptr},
      {"", nullptr},           {"TLVTEST", nullptr},
  };
  for (const auto& c : cases) {
    const harness::Program* p = harness::FindProgram(c.typed);
    if (c.found == nullptr) {
      EXPECT_EQ(p, nullptr) << c.typed;
    } else {
      ASSERT_NE(p, nullptr) << c.typed;
      EXPECT_STREQ(p->name, c.found) << c.typed;
    }
  }
}

// The table the documentation reads is the one the program runs: its usage
// heading names the program.
TEST(ProgramRegistry, TablesBelongToTheirPrograms) {
  for (const harness::Program& p : harness::Programs()) {
    const ::Program& table = p.table();
    EXPECT_EQ(std::string(table.heading), std::string("  Usage:  ") + p.name + " command");
    EXPECT_GT(table.commandCount, 0);
  }
}

}  // namespace
