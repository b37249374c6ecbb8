// TLVSYS's date and case commands: what they store for the batch file.
#include <gtest/gtest.h>

#include "tests/system_fixture.h"

namespace {

using SystemWords = SystemTest;

// The first letter of the argument picks the part, in either case: M and Month both store MARCH.
// Names are stored in capitals and a day below ten without a leading zero, so the 7th is "7".
TEST_F(SystemWords, SplitDateTakesTheFirstLetter) {
  pc.SetDate(1997, 3, 7);  // a Friday
  struct Case {
    const char* tail;
    const char* part;
  } cases[] = {
      {"SPLITDATE M", "MARCH"},   {"SPLITDATE d", "FRIDAY"},    {"splitdate N", "7"},
      {"SPLITDATE year", "1997"}, {"SPLITDATE Month", "MARCH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    Sys(c.tail);
    EXPECT_EQ(Var("SPLITDATE"), c.part);
    // The value goes to the variable alone; the first screen row must stay blank.
    EXPECT_EQ(Row(1), "");
  }
  pc.SetDate(2026, 12, 20);  // a Sunday
  Sys("SPLITDATE D");
  EXPECT_EQ(Var("SPLITDATE"), "SUNDAY");
  Sys("SPLITDATE n");
  EXPECT_EQ(Var("SPLITDATE"), "20");
  // X stands for no part, and the variable keeps the 20 that the command before stored.
  Sys("SPLITDATE X");
  EXPECT_EQ(Var("SPLITDATE"), "20");
}

// Each result lands in a variable named after its command, and the three blanks after "hello"
// become one.
TEST_F(SystemWords, CaseCommandsJoinTheWordsWithSingleBlanks) {
  struct Case {
    const char* tail;
    const char* name;
    const char* value;
  } cases[] = {
      {"UPPER hello   world", "UPPER", "HELLO WORLD"},
      {"upper \x82t\x82 a1-b", "UPPER", "\x82T\x82 A1-B"},  // letters above 127 stay
      {"LOWER ABC Def", "LOWER", "abc def"},
      {"lower \x90T\xC9 A1-B", "LOWER", "\x90t\xC9 a1-b"},
      {"PROPER mcDONALD o'neil", "PROPER", "Mcdonald O'neil"},
      {"PROPER 1st   MARY-ANN (hi)", "PROPER", "1St Mary-ann (Hi)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    Sys(c.tail);
    EXPECT_EQ(Var(c.name), c.value);
    EXPECT_EQ(Row(1), "");
  }
}

}  // namespace
