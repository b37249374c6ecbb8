#include "common/number.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/text_helpers.h"

namespace {

struct Case {
  const char* text;
  bool ok;
  int32_t value;
};

TEST(Number, Conversion) {
  const Case cases[] = {
      {"0", true, 0},
      {"14", true, 14},
      {"+14", true, 14},
      {"-1", true, -1},
      {"007", true, 7},
      {"2147483647", true, 2147483647},
      {"2147483648", false, 0},          // above the largest signed value
      {"2147483639", true, 2147483639},  // one ten below: any last digit
      {"-2147483648", false, 0},         // the value is checked before the sign
      {"99999999999", false, 0},
      {"$1F", true, 31},
      {"$1f", true, 31},
      {"$7FFFFFFF", true, 2147483647},
      {"$FFFFFFFF", true, -1},  // top bit set: negative
      {"$80000000", true, -2147483647 - 1},
      {"$000000010", true, 16},  // leading zeros do not count
      {"$100000000", false, 0},  // needs 33 bits
      {"-$10", true, -16},
      {"$", false, 0},
      {"-", false, 0},
      {"+", false, 0},
      {"", false, 0},
      {"12a", false, 0},
      {"1 2", false, 0},
      {"$G", false, 0},
      {"$@", false, 0},  // the neighbours of A to F and a to f
      {"$`", false, 0},
      {"$g", false, 0},
      {"--1", false, 0},
      {"$-1", false, 0},
      {"1.5", false, 0},
      {" 5", true, 5},  // leading blanks are skipped
  };
  for (const Case& c : cases) {
    int32_t v = 12345;
    EXPECT_EQ(TextToNumber(T(c.text), v), c.ok) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
}

TEST(Number, ReductionToEightBits) {
  EXPECT_EQ(Reduce8(257), 1);
  EXPECT_EQ(Reduce8(-1), 255);
  EXPECT_EQ(Reduce8(256), 0);
  EXPECT_EQ(Reduce8(-256), 0);
  EXPECT_EQ(Reduce8(80), 80);
  EXPECT_EQ(Reduce8(-2147483647 - 1), 0);
}

}  // namespace

#include "common/cmdline.h"

namespace {

TEST(Number, ColumnRowAndColourParameters) {
  const char tail[] = " X 257 0 81 80 26 25 -1 12a $1F";
  SplitTail(tail, sizeof tail - 1);
  uint8_t v = 0;
  EXPECT_TRUE(ParamColumn(2, v));
  EXPECT_EQ(v, 1);  // 257 modulo 256
  EXPECT_FALSE(ParamColumn(3, v));
  EXPECT_FALSE(ParamColumn(4, v));
  EXPECT_TRUE(ParamColumn(5, v));
  EXPECT_EQ(v, 80);
  EXPECT_FALSE(ParamRow(6, v));
  EXPECT_TRUE(ParamRow(7, v));
  EXPECT_EQ(v, 25);
  EXPECT_TRUE(ParamByte(8, v));
  EXPECT_EQ(v, 255);
  EXPECT_FALSE(ParamByte(9, v));
  EXPECT_TRUE(ParamByte(10, v));
  EXPECT_EQ(v, 31);
  EXPECT_FALSE(ParamByte(11, v));  // past the last word: the empty text
}

}  // namespace
