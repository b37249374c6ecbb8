// The shell's reading of a line, step by step, apart from the shell: what
// each step gives is what the constructs built on it (IF, CALL, a program's
// tail, and later pipes, redirection and FOR) rely on.
#include "tools/batch/line_reader.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

// Doubled percents give one percent that is not read again: "%%PATH%%" becomes "%PATH%", not the
// variable's value. A digit completes a reference by itself, so in "%1%" the last percent stands
// alone and is dropped, as in "100%".
TEST(LineReader, ExpandsPercentReferences) {
  auto parameter = [](int n) { return n == 0 ? std::string("T.BAT") : n <= 2 ? "p" + std::to_string(n) : ""; };
  // The comparison is exact, so "%path%" and "%Path%x" pass only when Expand asks for the name in
  // capitals.
  auto variable = [](const std::string& name) { return name == "PATH" ? std::string("C:\\DOS") : ""; };
  const struct {
    const char* line;
    const char* expanded;
  } kCases[] = {
      {"%%", "%"},           {"100%", "100"},       {"50% off", "50 off"},     {"%path%", "C:\\DOS"},
      {"%Path%x", "C:\\DOSx"}, {"%NOPE%", ""},       {"%0 %1%2 %3", "T.BAT p1p2 "}, {"%%PATH%%", "%PATH%"},
      {"%%V", "%V"},         {"a%", "a"},           {"%1%", "p1"},             {"%%%1", "%p1"},
  };
  for (const auto& c : kCases) EXPECT_EQ(batch::Expand(c.line, parameter, variable), c.expanded) << c.line;
}

// Blanks before an "@" go, but those after the last one stay in the text: "@@ ECHO x " leaves "
// ECHO x ".
TEST(LineReader, ReadLineTakesBlanksAndAtsInFront) {
  const struct {
    const char* expanded;
    bool quiet;
    const char* text;
  } kCases[] = {
      {"ECHO x", false, "ECHO x"}, {"  \t@ECHO x", true, "ECHO x"}, {"@@ ECHO x ", true, " ECHO x "},
      {"", false, ""},             {"@", true, ""},                 {"x@y", false, "x@y"},
  };
  for (const auto& c : kCases) {
    batch::Line line = batch::ReadLine(c.expanded);
    EXPECT_EQ(line.quiet, c.quiet) << c.expanded;
    EXPECT_EQ(line.text, c.text) << c.expanded;
  }
}

// The character that ends the word stays at the head of the tail, so a caller can tell " hello"
// from "/SHORT". Separators before the word are dropped; a dot, colon or backslash does not end
// it.
TEST(LineReader, SplitCommandEndsTheWordAtASeparatorOrASwitch) {
  const struct {
    const char* text;
    const char* word;
    const char* tail;
  } kCases[] = {
      {"ECHO hello", "ECHO", " hello"},
      {" ,;=ECHO.x", "ECHO.x", ""},
      {"TLVSCR/SHORT", "TLVSCR", "/SHORT"},
      {"CD..", "CD..", ""},
      {"C:", "C:", ""},
      {"c:\\tools\\tlvfile.com a,b", "c:\\tools\\tlvfile.com", " a,b"},
      {"SET A=1", "SET", " A=1"},
      {"/x", "", "/x"},
      {" \t,", "", ""},
  };
  for (const auto& c : kCases) {
    batch::CommandWords w = batch::SplitCommand(c.text);
    EXPECT_EQ(w.word, c.word) << c.text;
    EXPECT_EQ(w.tail, c.tail) << c.text;
  }
}

TEST(LineReader, TakeWordLeavesTheRest) {
  std::string s = "  NOT  %A%==one ECHO y";
  EXPECT_EQ(batch::TakeWord(s), "NOT");
  // The "=" given here is a further end for the word and is left in place, so the caller still
  // finds the whole "==".
  EXPECT_EQ(batch::TakeWord(s, "="), "%A%");
  EXPECT_EQ(s, "==one ECHO y");
  // The length 5 is needed: built from the pointer alone, the string would stop at the NUL.
  std::string nul("a\0b c", 5);
  EXPECT_EQ(batch::TakeWord(nul, "="), std::string("a\0b", 3));  // a NUL is text, not an end
  std::string blank = " \t ";
  EXPECT_EQ(batch::TakeWord(blank), "");
  EXPECT_EQ(blank, "");
}

TEST(LineReader, WordsSplitAtEverySeparator) {
  // A run of separators counts as one, so ";;" gives no empty word.
  EXPECT_EQ(batch::Words(" one,two;;three=four\tfive "), (Words{"one", "two", "three", "four", "five"}));
  EXPECT_EQ(batch::Words(" ,; "), Words{});
  EXPECT_EQ(batch::SkipSeparators(",; =x y"), "x y");
  EXPECT_EQ(batch::TrimRight("x y \t "), "x y");
  EXPECT_EQ(batch::SkipBlanks("\t x ", 0), "x ");
}

}  // namespace
