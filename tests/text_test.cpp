#include "base/text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/text_helpers.h"

namespace {

TEST(Text, UpperTextChangesOnlyAsciiLetters) {
  EXPECT_EQ(S(UpperText(T("echo Hello z{`@\x81\xE4"))), "ECHO HELLO Z{`@\x81\xE4");
}

TEST(Text, LowerTextChangesOnlyAsciiLetters) {
  EXPECT_EQ(S(LowerText(T("LOWER ABC Def Z[@\x8E\x99\x80 1.5"))), "lower abc def z[@\x8E\x99\x80 1.5");
}

TEST(Text, ProperText) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"hello world", "Hello World"},
      {"HELLO", "Hello"},
      {"o'neil", "O'neil"},
      {"mary-ann smith", "Mary-ann Smith"},
      {"1st place", "1St Place"},  // the digit is passed over, the s starts the word
      {"(hi) there", "(Hi) There"},
      {"mcDONALD o'neil", "Mcdonald O'neil"},
      {"  two  blanks ", "  Two  Blanks "},
      {"tab\tsplits NOT", "Tab\tsplits Not"},  // only a blank starts a word
      {"\x84"
       "berall ok",
       "\x84"
       "Berall Ok"},  // an accented letter is no letter here
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(S(ProperText(T(c.in))), c.out) << c.in;
}

TEST(Text, PadRight) {
  EXPECT_EQ(S(PadRight(T("Blue"), 7, ' ')), "Blue   ");
  EXPECT_EQ(S(PadRight(T("Blue"), 2, ' ')), "Bl");
  EXPECT_EQ(S(PadRight(T("Blue"), 0, ' ')), "");
  EXPECT_EQ(S(PadRight(T("Blue"), 4, '.')), "Blue");
  EXPECT_EQ(S(PadRight(T(""), 3, '-')), "---");
  EXPECT_EQ(S(PadRight(T("x"), 255, '=')), "x" + std::string(254, '='));
}

TEST(Text, AppendStopsAt255Characters) {
  Text t = T(std::string(250, 'x'));
  TextAddZ(t, "1234567890");
  EXPECT_EQ(t.len, 255);
  EXPECT_EQ(S(t).substr(250), "12345");
}

TEST(Text, DecimalAndParts) {
  Text t;
  TextClear(t);
  TextAddDecimal(t, -2147483647 - 1);
  TextAdd(t, ' ');
  TextAddDecimal(t, 0);
  TextAdd(t, ' ');
  TextAddDecimal(t, 1997);
  EXPECT_EQ(S(t), "-2147483648 0 1997");
  // At the end of a text the leading digits are the ones kept.
  t = T(std::string(252, 'x'));
  TextAddDecimal(t, -12345);
  EXPECT_EQ(S(t).substr(250), "xx-12");
  EXPECT_EQ(S(TextPart(T("abcdef"), 2, 3)), "bcd");
  EXPECT_EQ(S(TextPart(T("abc"), 3, 10)), "c");
  EXPECT_EQ(S(TextPart(T("abc"), 4, 1)), "");
}

// Position 0 is before the first character; a part never runs past the
// text, even where from + count passes 255.
TEST(Text, PartsAtTheirLimits) {
  const std::string full(253, 'x');  // and "yz": 255 characters
  const Text t = T(full + "yz");
  struct Case {
    uint8_t from, count;
    std::string want;
  } cases[] = {
      {0, 1, ""},      {0, 3, "xx"},          {1, 0, ""},           {255, 1, "z"},
      {255, 255, "z"}, {1, 255, full + "yz"}, {1, 254, full + "y"}, {200, 255, std::string(54, 'x') + "yz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.from) << " " << int(c.count));
    EXPECT_EQ(S(TextPart(t, c.from, c.count)), c.want);
  }
}

TEST(Text, AppendedTextStopsAt255Characters) {
  Text t = T(std::string(250, 'x'));
  TextAddText(t, T("1234567890"));
  EXPECT_EQ(S(t), std::string(250, 'x') + "12345");
  TextAddText(t, T("more"));
  EXPECT_EQ(t.len, 255);
  Text u = T("ab");
  TextAddText(u, T(""));
  TextAddText(u, T("cd"));
  EXPECT_EQ(S(u), "abcd");
}

}  // namespace
