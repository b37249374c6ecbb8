// The host tools' shared command-line reader, and the two tools holding to
// it: the options they share are refused alike, with the same words.
#include "tools/harness/option_reader.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tools/batch/runner.h"
#include "tools/tlvrun/tlvrun.h"

namespace {

struct Read {
  bool flag = false, help = false;
  std::string text, keys = "none";
  std::vector<std::pair<char, std::string>> drives;
  size_t next = 99;
  std::string why;
};

Read ReadLine(const std::vector<std::string>& args) {
  Read r;
  harness::Option keys{"--keys", "LIST", "keys", [&r](const std::string& v) {
                         r.keys = v;
                         return std::string();
                       }};
  keys.emptyValue = true;
  std::vector<harness::Option> rows = {harness::FlagOption("--flag", "a flag", r.flag),
                                       harness::TextOption("--text", "FILE", "a text\nover two lines", r.text), keys,
                                       harness::DriveOption("a drive", r.drives)};
  r.why = harness::ReadOptions(args, rows, r.help, r.next);
  return r;
}

TEST(OptionReader, ReadsUpToTheFirstWordThatIsNoOption) {
  Read r = ReadLine({"--flag", "--text", "a b", "--keys", "", "--drive", "d=/tmp", "PROG", "--flag"});
  EXPECT_EQ(r.why, "");
  EXPECT_TRUE(r.flag);
  EXPECT_EQ(r.text, "a b");
  EXPECT_EQ(r.keys, "");  // an empty key list is a value
  ASSERT_EQ(r.drives.size(), 1u);
  EXPECT_EQ(r.drives[0], std::make_pair('D', std::string("/tmp")));
  EXPECT_EQ(r.next, 7u);
  EXPECT_FALSE(r.help);
}

TEST(OptionReader, RefusesAndStopsAtHelp) {
  const struct {
    std::vector<std::string> args;
    const char* why;
  } kCases[] = {
      {{"--nope", "PROG"}, "unknown option --nope"},
      {{"--text"}, "--text needs a value"},
      {{"--text", "", "PROG"}, "--text needs a value"},
      {{"--drive", "D:/tmp", "PROG"}, "--drive D:/tmp: wants L=DIR, such as D=/tmp/data"},
      {{"--flag", "--help", "--nope"}, ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(ReadLine(c.args).why, c.why) << c.args[0];
  Read help = ReadLine({"--flag", "--help", "--nope"});
  EXPECT_TRUE(help.help);
  EXPECT_EQ(help.next, 1u);
}

TEST(OptionReader, ListsEveryRowWithItsValue) {
  bool flag;
  std::string text;
  std::string list = harness::OptionList({harness::FlagOption("--flag", "a flag", flag),
                                          harness::TextOption("--a-rather-long-name", "FILE", "one\ntwo", text)});
  EXPECT_EQ(list,
            "  --flag              a flag\n"
            "  --a-rather-long-name FILE\n"
            "                      one\n"
            "                      two\n"
            "  --help              print this list\n");
}

// tlvrun and tlvbatch take the options they share by the same names, and
// refuse a bad value with the same reason.
TEST(OptionReader, BothToolsReadTheSharedOptionsAlike) {
  const std::vector<std::string> kBad[] = {
      {"--date", "2026-12"},       {"--time", "noon"},         {"--adapter", "hercules"},
      {"--drive", "D"},            {"--env-bytes", "40000"},   {"--frobnicate"},
      {"--result", ""},            {"--post", ""},             {"--env", "x"},
  };
  for (const auto& bad : kBad) {
    std::ostringstream out, err, bout, berr;
    std::vector<std::string> line = bad;
    line.push_back("X");
    EXPECT_EQ(tlvrun::RunTlvrun(line, out, err), 2) << bad[0];
    EXPECT_EQ(batch::RunTlvbatch(line, bout, berr), 2) << bad[0];
    // The reason: the first line, after the tool's name.
    auto reason = [](const std::string& said) { return said.substr(said.find(' ') + 1, said.find('\n') - said.find(' ')); };
    std::string run = reason(err.str()), bat = reason(berr.str());
    if (bad[0] == "--env") {
      // tlvrun reads an environment from a file; tlvbatch writes it with
      // --env-out and has no --env that could mean the opposite.
      EXPECT_EQ(bat.rfind("unknown option --env\n", 0), 0u) << bat;
      continue;
    }
    if (bad[0] == "--env-bytes") {
      EXPECT_NE(run.find("to 32768 (the most DOS keeps)"), std::string::npos) << run;
      EXPECT_NE(bat.find("to 32768 (the most DOS keeps)"), std::string::npos) << bat;
      continue;
    }
    EXPECT_EQ(run, bat) << bad[0];
  }
}

// The files both write, and the adapter, are one row each: --help lists
// them alike in both.
TEST(OptionReader, BothToolsListTheSharedRowsAlike) {
  std::ostringstream run, bat, err;
  ASSERT_EQ(tlvrun::RunTlvrun({"--help"}, run, err), 0);
  ASSERT_EQ(batch::RunTlvbatch({"--help"}, bat, err), 0);
  for (const char* name : {"--text FILE", "--ansi FILE", "--post FILE", "--env-out FILE", "--result FILE",
                           "--adapter A", "--drive L=DIR", "--help"}) {
    auto line = [name](const std::string& list) {
      size_t at = list.find("\n  " + std::string(name) + " ");
      return at == std::string::npos ? std::string() : list.substr(at, list.find('\n', at + 1) - at);
    };
    EXPECT_NE(line(run.str()), "") << name;
    EXPECT_EQ(line(run.str()), line(bat.str())) << name;
  }
}

}  // namespace
