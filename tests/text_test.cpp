#include "base/text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/text_helpers.h"

namespace {

TEST(Text, UpperTextChangesOnlyAsciiLetters) {
  EXPECT_EQ(S(UpperText(T("echo Hello z{`@\x81\xE4"))), "ECHO HELLO Z{`@\x81\xE4");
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
  EXPECT_EQ(S(TextPart(T("abcdef"), 2, 3)), "bcd");
  EXPECT_EQ(S(TextPart(T("abc"), 3, 10)), "c");
  EXPECT_EQ(S(TextPart(T("abc"), 4, 1)), "");
}

}  // namespace
