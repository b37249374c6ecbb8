/*
 * Checks how a command tail is cut into words and read back. SplitTail does the cutting, and
 * ParamCount, Param, JoinWords and CommandWord then answer from the words of the latest split, so
 * a test must split before it asks. The last test makes no split of its own and relies on the
 * program's start-up to have done it.
 */
#include "common/cmdline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sim_fixture.h"
#include "tests/text_helpers.h"

namespace {

// The length travels in one byte, so a tail here may have at most 255 characters. Words are
// numbered from 1.
std::vector<std::string> Words(const std::string& tail) {
  SplitTail(tail.data(), uint8_t(tail.size()));
  std::vector<std::string> w;
  for (uint8_t i = 1; i <= ParamCount(); ++i) w.push_back(S(Param(i)));
  return w;
}

TEST(CommandLine, SplitsAtEveryCodeUpTo20h) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Words(""), V{});
  EXPECT_EQ(Words("   \t  "), V{});
  EXPECT_EQ(Words(" ECHO 14 Hello"), (V{"ECHO", "14", "Hello"}));
  EXPECT_EQ(Words("\tWRITE\t\t 7  \x01 C\r"), (V{"WRITE", "7", "C"}));
  // Quotes are ordinary characters: two words stay two words.
  EXPECT_EQ(Words(" ECHO 7 \"two words\""), (V{"ECHO", "7", "\"two", "words\""}));
  // Characters above 127 belong to words.
  EXPECT_EQ(Words(" A\xB0\xDB B"), (V{"A\xB0\xDB", "B"}));
}

TEST(CommandLine, ParamsPastTheEndAreEmpty) {
  Words(" one two");
  EXPECT_EQ(ParamCount(), 2);
  EXPECT_EQ(S(Param(0)), "");
  EXPECT_EQ(S(Param(3)), "");
  EXPECT_EQ(S(Param(200)), "");
}

// The argument is the first word to take, and the rest follow to the end; 6 lies past the fifth
// word and gives an empty text.
TEST(CommandLine, JoinWordsPutsSingleBlanks) {
  Words(" ECHO 14   Hello \t\t big   world ");
  EXPECT_EQ(S(JoinWords(3)), "Hello big world");
  EXPECT_EQ(S(JoinWords(5)), "world");
  EXPECT_EQ(S(JoinWords(6)), "");
  EXPECT_EQ(S(JoinWords(1)), "ECHO 14 Hello big world");
}

TEST(CommandLine, CommandWordIsUpperCased) {
  Words(" echo 14 x");
  EXPECT_EQ(S(CommandWord()), "ECHO");
  Words("");
  EXPECT_EQ(S(CommandWord()), "");
}

TEST(CommandLine, LongestTailKeepsEveryWord) {
  // 127 characters: 63 one-letter words and blanks, plus one more letter.
  std::string tail;
  for (int i = 0; i < 63; ++i) tail += " x";
  tail += "y";
  ASSERT_EQ(tail.size(), 127u);
  std::vector<std::string> w = Words(tail);
  ASSERT_EQ(w.size(), 63u);
  EXPECT_EQ(w.back(), "xy");
  // 62 one-letter words, the two letters of "xy" and 62 blanks between them make 126; the leading
  // blank is lost.
  EXPECT_EQ(JoinWords(1).len, 126);
}

class TailFromPrefix : public SimTest {};

TEST_F(TailFromPrefix, ReadsTheProgramsOwnPrefix) {
  std::vector<std::string> seen;
  RunCore(
      [&] {
        for (uint8_t i = 1; i <= ParamCount(); ++i) seen.push_back(S(Param(i)));
      },
      "tlv\tECHO  \"a b\"");
  EXPECT_EQ(seen, (std::vector<std::string>{"tlv", "ECHO", "\"a", "b\""}));
}

}  // namespace
