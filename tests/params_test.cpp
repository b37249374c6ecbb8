// The parameter checks every command runs before it acts: each kind's
// accepted values, and each message form written for a refused one.
#include <gtest/gtest.h>

#include <string>

#include "common/number.h"
#include "tests/sim_fixture.h"

namespace {

struct KindCase {
  ParamKind kind;
  const char* word;
  int32_t value;  // -1000: refused
};

// Lies outside every value the tables here expect, the lowest of which is 0, so a refusal can't be
// mistaken for a result.
constexpr int32_t kRefused = -1000;

class Params : public SimTest {
 protected:
  // Checks parameter 2 of "CMD word" as `kind`; gives the value, or
  // kRefused when the run ended with the message on row 1.
  int32_t Check(ParamKind kind, const char* word, const char* extra = nullptr) {
    pc.FillScreen(' ', 0x07);
    pc.SetCursor(0, 0);
    static ParamCheck row;
    // Assigned apart from the declaration: a static's initializer runs only once, so later calls
    // would keep the first call's kind and word list.
    row = ParamCheck{2, kind, kOneLine, "refused", extra};
    int32_t value = kRefused;
    // A refused parameter ends the run inside CheckParam, so the assignment never happens and
    // value keeps kRefused.
    sim::RunResult r = RunCore([&] { value = CheckParam(row); }, std::string("CMD ") + word);
    EXPECT_EQ(r.exitCode, 0) << r.failure;
    EXPECT_EQ(Row(1), value == kRefused ? "refused" : "") << word;
    return value;
  }
};

TEST_F(Params, EachKindReducesThenTestsItsRange) {
  // Byte kinds are taken modulo 256 before the range test: -231 + 256 = 25 is a valid row, and 278
  // - 256 = 22 a valid choice count. kCount2500 is tested unreduced: 2756 is refused although 2756
  // modulo 256 is 196.
  const KindCase cases[] = {
      {kAnyByte, "$1F", 31},
      {kAnyByte, "-1", 255},
      {kAnyByte, "12a", kRefused},
      {kAnyByte, "", kRefused},
      {kColumn, "257", 1},
      {kColumn, "0", kRefused},
      {kColumn, "80", 80},
      {kColumn, "81", kRefused},
      {kRow, "25", 25},
      {kRow, "26", kRefused},
      {kRow, "-231", 25},
      {kAnyWord16, "65537", 1},
      {kAnyWord16, "-1", 65535},
      {kChoiceCount, "22", 22},
      {kChoiceCount, "23", kRefused},
      {kChoiceCount, "278", 22},
      {kChoiceCount, "0", kRefused},
      {kCount2500, "0", 0},
      {kCount2500, "2500", 2500},
      {kCount2500, "2501", kRefused},
      {kCount2500, "-1", kRefused},
      {kCount2500, "2756", kRefused},
  };
  for (const KindCase& c : cases) EXPECT_EQ(Check(c.kind, c.word), c.value) << c.kind << " " << c.word;
}

TEST_F(Params, WordAndLetterChoicesGiveTheIndex) {
  // Each word ends with a zero byte; the literal's own terminator adds one more, which leaves an
  // empty word at the end of the list.
  const char kOnOff[] = "ON\0OFF\0";
  EXPECT_EQ(Check(kOneOfWords, "on", kOnOff), 0);
  EXPECT_EQ(Check(kOneOfWords, "Off", kOnOff), 1);
  EXPECT_EQ(Check(kOneOfWords, "OFFF", kOnOff), kRefused);
  EXPECT_EQ(Check(kOneOfWords, "O", kOnOff), kRefused);
  EXPECT_EQ(Check(kOneOfWords, "1", kOnOff), kRefused);
  // Letters: only the first character counts.
  EXPECT_EQ(Check(kOneOfLetters, "month", "MDNY"), 0);
  EXPECT_EQ(Check(kOneOfLetters, "y", "MDNY"), 3);
  EXPECT_EQ(Check(kOneOfLetters, "x", "MDNY"), kRefused);
}

TEST_F(Params, MessageFormsAndTheFirstFailureOnly) {
  // Numbers start at 2 because the command word is parameter 1. A kJoined row without an extra
  // text gets "is incorrect." with no blank before it; one with an extra text gets that instead.
  static const ParamCheck rows[] = {
      {2, kColumn, kOneLine, "X is incorrect.", nullptr},
      {3, kAnyByte, kJoined, "the color attribute", nullptr},
      {4, kRow, kTwoRows, "the Y number", nullptr},
      {5, kCount2500, kJoined, "the count-number", " is incorrect."},
  };
  struct Case {
    const char* tail;
    const char* row1;
    const char* row2;
  } cases[] = {
      {"CMD 0 x y z", "X is incorrect.", ""},
      {"CMD 1 x y z", "the color attributeis incorrect.", ""},
      {"CMD 1 7 99 z", "the Y number", "is incorrect."},
      {"CMD 1 7 9 z", "the count-number is incorrect.", ""},
  };
  // In each tail the parameters after the first wrong one are wrong too, so a check that went on
  // would leave a different screen.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    pc.FillScreen(' ', 0x07);
    pc.SetCursor(0, 0);
    bool returned = false;
    sim::RunResult r = RunCore(
        [&] {
          int32_t values[4];
          CheckParams(rows, values);
          returned = true;
        },
        c.tail);
    EXPECT_EQ(r.exitCode, 0);
    // CheckParams doesn't come back after a refusal, so code behind it may rely on all values
    // being valid.
    EXPECT_FALSE(returned);
    EXPECT_EQ(Row(1), c.row1);
    EXPECT_EQ(Row(2), c.row2);
    EXPECT_EQ(Row(3), "");
  }
  // One slot per row, in row order, holding the reduced values: 257 gives 1 and -1 gives 255.
  int32_t values[4] = {};
  RunCore([&] { CheckParams(rows, values); }, "CMD 257 -1 25 2500");
  EXPECT_EQ(values[0], 1);
  EXPECT_EQ(values[1], 255);
  EXPECT_EQ(values[2], 25);
  EXPECT_EQ(values[3], 2500);
}

}  // namespace
