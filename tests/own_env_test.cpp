// The program's own environment read by name.
#include "common/own_env.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc.h"
#include "platform/platform.h"
#include "tests/sim_fixture.h"
#include "tests/text_helpers.h"

namespace {

class OwnEnv : public SimTest {};

// The first string that is the name, an "=" and a value; names match
// exactly, letter case included, and a value must fit a text.
TEST_F(OwnEnv, ValueOfTheFirstStringWithTheName) {
  const std::string v255(255, 'v');
  struct Case {
    std::vector<std::string> vars;
    bool found;
    std::string value;
  } cases[] = {
      {{"TEMP=C:\\T"}, true, "C:\\T"},
      {{"PATH=C:\\DOS", "TMP=X", "TEMP=C:\\T", "TEMP=second"}, true, "C:\\T"},
      {{"TEMP="}, true, ""},
      {{"TEMP=a=b"}, true, "a=b"},
      {{"TEMPDIR=C:\\T", "TEM=x", "TEMP"}, false, ""},
      {{"temp=C:\\T"}, false, ""},
      {{"XTEMP=1", "=TEMP=2"}, false, ""},
      {{"TEMP=" + v255}, true, v255},
      {{"TEMP=" + v255 + "w", "TEMP=later"}, false, ""},
      {{}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vars.empty() ? "(none)" : c.vars.back());
    sim::DosSetup dos;
    dos.programEnvGiven = true;
    dos.programVars = c.vars;
    pc.SetupDos(dos);
    bool found = !c.found;
    Text value = T("junk");
    RunCore([&] { found = OwnEnvValue("TEMP", value); });
    EXPECT_EQ(found, c.found);
    if (c.found) {
      EXPECT_EQ(S(value), c.value);
    }
  }
}

// Both names in one pass: each as its own look-up finds it, whatever
// strings share their first letters or come before them.
TEST_F(OwnEnv, TwoNamesInOnePass) {
  const std::string v255(255, 'v');
  struct Case {
    std::vector<std::string> vars;
    const char* temp;  // nullptr: not found
    const char* tmp;
  } cases[] = {
      {{"TEMP=C:\\T", "TMP=D:\\"}, "C:\\T", "D:\\"},
      {{"TMP=D:\\", "TEMP=C:\\T"}, "C:\\T", "D:\\"},
      {{"TLVFULL01=x", "TE=1", "TM=2", "TEMPO=3", "TMPX=4", "TMP=found"}, nullptr, "found"},
      {{"T", "TEMP", "TMP", "TEMP=a=b"}, "a=b", nullptr},
      {{"TMP=" + v255 + "w", "TMP=later", "TEMP="}, "", nullptr},
      {{"tmp=x", "Temp=y"}, nullptr, nullptr},
      {{}, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vars.empty() ? "(none)" : c.vars.front());
    sim::DosSetup dos;
    dos.programEnvGiven = true;
    dos.programVars = c.vars;
    pc.SetupDos(dos);
    static const char* const kNames[2] = {"TEMP", "TMP"};
    Text values[2] = {T("junk"), T("junk")};
    bool found[2] = {true, true};
    RunCore([&] { OwnEnvValues(kNames, 2, values, found); });
    const char* expected[2] = {c.temp, c.tmp};
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(found[i], expected[i] != nullptr) << kNames[i];
      if (found[i] && expected[i] != nullptr) {
        EXPECT_EQ(S(values[i]), expected[i]) << kNames[i];
      }
    }
  }
}

// A prefix without an environment (field 0) has no strings, whatever lies
// at segment 0.
TEST_F(OwnEnv, NoEnvironmentHasNoValues) {
  sim::DosSetup dos;
  dos.programEnvGiven = true;
  dos.programVars = {"TEMP=C:\\T"};
  pc.SetupDos(dos);
  const std::string decoy("TEMP=x\0\0", 8);
  for (uint16_t i = 0; i < decoy.size(); ++i) pc.Poke(0, i, uint8_t(decoy[i]));
  bool found = true;
  Text value;
  RunCore([&] {
    FarPokeW(OwnPrefixSegment(), psp::kEnvironment, 0);
    found = OwnEnvValue("TEMP", value);
  });
  EXPECT_FALSE(found);
}

}  // namespace
