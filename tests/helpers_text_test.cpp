// MORE, FIND and SORT over a fake HelperIo: paging by the screen's rows,
// FIND's forms, headers and exit codes, SORT's orders.
#include <gtest/gtest.h>

#include "tests/helpers_fake_io.h"
#include "tools/shell_helpers/helpers.h"

namespace {

using helpers::Key;
using Words = std::vector<std::string>;

// CR LF counts as one line end, not two. An end closes a line and does not open another, so three
// ends in a row after "a" give three lines, and empty input gives none.
TEST(HelpersText, LinesEndAtCrLfLfAndCrAndStopAtCtrlZ) {
  EXPECT_EQ(helpers::TextLines("a\r\nb\nc\rd"), (Words{"a", "b", "c", "d"}));
  EXPECT_EQ(helpers::TextLines("a\r\n\r\n\n"), (Words{"a", "", ""}));
  // The literal is in two pieces because a hex escape takes every hex digit after it: written
  // together, the c would become part of the number.
  EXPECT_EQ(helpers::TextLines("a\r\nb\x1A"
                               "c\r\n"),
            (Words{"a", "b"}));
  EXPECT_EQ(helpers::TextLines(""), Words{});
}

// Lines "1" to "n", LF ended.
std::string Numbers(int n) {
  std::string s;
  // Ends in LF alone, so the CR LF in the expected output shows that MORE writes its own line
  // ends.
  for (int i = 1; i <= n; ++i) s += std::to_string(i) + "\n";
  return s;
}

// A page is full after rows - 1 screen rows, not lines. On 4 rows of 10 columns, "0123456789"
// fills its row and its line end takes a second; "ab" is the third, so the prompt follows. On 3
// rows of 4 columns, eight letters fill the page and the prompt lands in the middle of the line.
TEST(More, PagesByTheScreensRows) {
  const struct {
    const char* what;
    int rows, columns;
    std::string in;
    // Also the number of prompts, as each takes one key. A text that just fills the page needs
    // none: the prompt comes only when something is left to show.
    int keys;  // keys the reader presses
    std::string out;
  } kCases[] = {
      {"a page is rows - 1", 5, 80, Numbers(4), 0, "1\r\n2\r\n3\r\n4\r\n"},
      {"one more line, one prompt", 5, 80, Numbers(5), 1, "1\r\n2\r\n3\r\n4\r\n-- More --\r\n5\r\n"},
      {"pages on", 5, 80, Numbers(10), 2,
       "1\r\n2\r\n3\r\n4\r\n-- More --\r\n5\r\n6\r\n7\r\n8\r\n-- More --\r\n9\r\n10\r\n"},
      {"a full-width line takes two rows", 4, 10, "0123456789\nab\ncd\n", 1,
       "0123456789\r\nab\r\n-- More --\r\ncd\r\n"},
      {"a long line is cut by the prompt", 3, 4, "abcdefghij", 1, "abcdefgh-- More --\r\nij\r\n"},
      {"tabs reach the next multiple of 8", 3, 10, "\tab\tc\nX\n", 1, "\tab\tc\r\n-- More --\r\nX\r\n"},
      {"CR LF, CR and Ctrl-Z", 25, 80,
       "a\r\nb\rc\x1A"
       "d\n",
       0, "a\r\nb\r\nc\r\n"},
      {"nothing in, nothing out", 25, 80, "", 0, ""},
  };
  for (const auto& c : kCases) {
    FakeHelperIo io;
    io.rows = c.rows;
    io.columns = c.columns;
    io.in = c.in;
    io.Type(std::string(size_t(c.keys), ' '));
    EXPECT_EQ(helpers::RunMore({}, io), 0) << c.what;
    EXPECT_EQ(io.out, c.out) << c.what;
    // Catches a key read where no prompt stands, which the output would not show.
    EXPECT_EQ(io.keysRead, size_t(c.keys)) << c.what;
  }
}

TEST(More, AnyKeyGoesOnCtrlCStops) {
  FakeHelperIo io;
  io.rows = 3;
  io.in = Numbers(6);
  io.keys = {{Key::Extended(0x50)}, {Key::Char(helpers::kCtrlC)}};
  EXPECT_EQ(helpers::RunMore({}, io), 0);
  EXPECT_EQ(io.out, "1\r\n2\r\n-- More --\r\n3\r\n4\r\n-- More --^C\r\n");

  FakeHelperIo spent;  // no keys left: stops as on Ctrl-C
  spent.rows = 3;
  spent.in = Numbers(3);
  EXPECT_EQ(helpers::RunMore({}, spent), 0);
  EXPECT_EQ(spent.out, "1\r\n2\r\n-- More --^C\r\n");
}

// Named files take the place of standard input and are looked up without regard to case.
TEST(More, FilesAndBadWords) {
  FakeHelperIo io;
  io.files = {{"A.TXT", "a\r\n"}, {"B.TXT", "b\n"}};
  io.in = "never read\n";
  EXPECT_EQ(helpers::RunMore({"a.txt", "B.TXT"}, io), 0);
  EXPECT_EQ(io.out, "a\r\nb\r\n");

  FakeHelperIo missing;
  missing.files = io.files;
  // The missing file comes second, yet nothing of the first is shown: a name that can't be read
  // ends the run before any output.
  EXPECT_EQ(helpers::RunMore({"a.txt", "nope.txt"}, missing), 1);
  EXPECT_EQ(missing.err, "File not found - NOPE.TXT\r\n");
  EXPECT_EQ(missing.out, "");

  FakeHelperIo bad;
  EXPECT_EQ(helpers::RunMore({"/X"}, bad), 1);
  EXPECT_EQ(bad.err, "Invalid switch - /X\r\n");
}

// The exit code is 0 when at least one line was selected, 1 when none was and 2 for bad arguments.
// It follows the selection after /V: every fruit line holds an a, so /V /I "A" selects nothing and
// gives 1. The search string has to be in quotes, with nothing after the closing one. /N gives a
// line's place in the input, not among the matches.
TEST(Find, FormsHeadersAndExitCodes) {
  const std::string fruit = "Apple pie\r\nbanana\r\napple tart\r\n";
  const std::string format = "FIND: Parameter format not correct\r\n";
  const struct {
    Words args;
    std::string in, out, err;
    int exit;
  } kCases[] = {
      {{"\"apple\""}, fruit, "apple tart\r\n", "", 0},
      {{"/I", "\"apple\""}, fruit, "Apple pie\r\napple tart\r\n", "", 0},
      {{"/V", "\"apple\""}, fruit, "Apple pie\r\nbanana\r\n", "", 0},
      {{"/C", "\"apple\""}, fruit, "1\r\n", "", 0},
      {{"/C", "/V", "\"apple\""}, fruit, "2\r\n", "", 0},
      {{"/N", "\"apple\""}, fruit, "[3]apple tart\r\n", "", 0},
      {{"/n/v/i", "\"APPLE\""}, fruit, "[2]banana\r\n", "", 0},
      {{"/C", "/N", "/I", "\"a\""}, fruit, "3\r\n", "", 0},  // /C wins over /N
      {{"\"apple\"", "/C"}, fruit, "1\r\n", "", 0},          // switches after the string
      {{"\"Apple pie\""}, fruit, "Apple pie\r\n", "", 0},
      {{"\"kiwi\""}, fruit, "", "", 1},
      {{"/C", "\"kiwi\""}, fruit, "0\r\n", "", 1},
      {{"/V", "/I", "\"A\""}, fruit, "", "", 1},
      {{"\"\""}, fruit, "", "", 1},                                               // "" is in no line
      {{"/V", "\"\""}, "x\ny", "x\r\ny\r\n", "", 0},                              // so /V "" shows them all
      {{"/C", "/V", "\"\""}, fruit, "3\r\n", "", 0},                              // and counts them
      {{"\"\"\"hi\"\"\""}, "say \"hi\"\r\nsay hi\r\n", "say \"hi\"\r\n", "", 0},  // "" is one quote
      {{"/C", "\"apple\""},
       "apple\nx\rapple\x1A"
       "apple\r\n",
       "2\r\n",
       "",
       0},                                                       // LF, CR, Ctrl-Z
      {{"/I", "\"\x84\""}, "\x8E\r\nA\r\n", "\x8E\r\n", "", 0},  // ä finds Ä
      {{"apple"}, fruit, "", format, 2},
      {{}, fruit, "", format, 2},
      {{"/C"}, fruit, "", format, 2},
      {{"\"abc"}, fruit, "", format, 2},
      {{"\"ab\"c"}, fruit, "", format, 2},
      {{"/X", "\"a\""}, fruit, "", "FIND: Invalid switch\r\n", 2},
      {{"/VC", "\"a\""}, fruit, "", "FIND: Invalid switch\r\n", 2},
  };
  for (const auto& c : kCases) {
    std::string where = ::testing::PrintToString(c.args);
    FakeHelperIo io;
    io.in = c.in;
    EXPECT_EQ(helpers::RunFind(c.args, io), c.exit) << where;
    EXPECT_EQ(io.out, c.out) << where;
    EXPECT_EQ(io.err, c.err) << where;
  }
}

// Every file that can be read gets a header, even with no match in it, and /C puts its count on
// that header line. One match in one of the files is enough for 0. A missing file is reported and
// the others are still searched, but the exit code is then 2 even if they had matches.
TEST(Find, FilesGetHeaders) {
  const std::map<std::string, std::string> files = {{"A.TXT", "Apple pie\r\nbanana\r\napple tart\r\n"},
                                                    {"B.TXT", "cherry\nAPPLE\n"}};
  const struct {
    Words args;
    std::string out, err;
    int exit;
  } kCases[] = {
      {{"/I", "\"apple\"", "a.txt", "b.txt"},
       "\r\n---------- A.TXT\r\nApple pie\r\napple tart\r\n\r\n---------- B.TXT\r\nAPPLE\r\n",
       "",
       0},
      {{"/C", "\"apple\"", "a.txt", "b.txt"}, "\r\n---------- A.TXT: 1\r\n\r\n---------- B.TXT: 0\r\n", "", 0},
      {{"/N", "\"APPLE\"", "b.txt"}, "\r\n---------- B.TXT\r\n[2]APPLE\r\n", "", 0},
      {{"\"kiwi\"", "a.txt"}, "\r\n---------- A.TXT\r\n", "", 1},
      {{"\"apple\"", "nope.txt", "a.txt"},
       "\r\n---------- A.TXT\r\napple tart\r\n",
       "File not found - NOPE.TXT\r\n",
       2},
      {{"\"x\"", "*.txt"}, "", "File not found - *.TXT\r\n", 2},  // no wildcards in FIND's names
  };
  for (const auto& c : kCases) {
    std::string where = ::testing::PrintToString(c.args);
    FakeHelperIo io;
    io.files = files;
    io.in = "standard input is not read\r\n";
    EXPECT_EQ(helpers::RunFind(c.args, io), c.exit) << where;
    EXPECT_EQ(io.out, c.out) << where;
    EXPECT_EQ(io.err, c.err) << where;
  }
}

// Lines compare by weight and the sort is stable. /R turns the order round but not the ties: Apple
// still comes before apple, as in the input, so reversing the sorted list would be wrong. /+n
// counts columns from 1: with /r/+2 the lines ab, ba and cc compare as b, a and c, giving cc, ab,
// ba.
TEST(Sort, Orders) {
  const struct {
    const char* what;
    Words args;
    std::string in, out;
  } kCases[] = {
      {"case does not count; ties keep their order",
       {},
       "pear\r\nApple\r\nbanana\r\napple\r\n",
       "Apple\r\napple\r\nbanana\r\npear\r\n"},
      {"/R", {"/R"}, "pear\r\nApple\r\nbanana\r\napple\r\n", "pear\r\nbanana\r\nApple\r\napple\r\n"},
      {"/+3", {"/+3"}, "xxb\nyya\nzzc\n", "yya\r\nxxb\r\nzzc\r\n"},
      {"/+n past a line's end sorts it first", {"/+3"}, "xxa\nab\n", "ab\r\nxxa\r\n"},
      {"/R /+2 together", {"/r/+2"}, "ab\nba\ncc\n", "cc\r\nab\r\nba\r\n"},
      {"a line's start sorts before it", {}, "abc\nab\n", "ab\r\nabc\r\n"},
      {"empty lines first", {}, "b\n\na\n", "\r\na\r\nb\r\n"},
      {"small letters weigh as capitals, below _", {}, "_x\nb\n", "b\r\n_x\r\n"},
      {"accented letters with their plain letter",
       {},
       "zebra\n\x82"
       "cole\negg\n",
       "\x82"
       "cole\r\negg\r\nzebra\r\n"},
      {"\xA4 with n", {}, "o\n\xA4u\nm\n", "m\r\n\xA4u\r\no\r\n"},
      {"graphics after the letters", {}, "\xB3x\nz\n", "z\r\n\xB3x\r\n"},
      {"LF, CR and Ctrl-Z",
       {},
       "c\rb\na\x1A"
       "0\n",
       "a\r\nb\r\nc\r\n"},
  };
  for (const auto& c : kCases) {
    FakeHelperIo io;
    io.in = c.in;
    EXPECT_EQ(helpers::RunSort(c.args, io), 0) << c.what;
    EXPECT_EQ(io.out, c.out) << c.what;
    EXPECT_EQ(io.err, "") << c.what;
  }
}

// Errors give 1 here, where FIND gives 2. The message for a missing file shows the name in
// capitals, the one for a second name shows it as typed. /+0 is refused because the first column
// is 1.
TEST(Sort, FileAndBadWords) {
  const struct {
    Words args;
    std::string out, err;
    int exit;
  } kCases[] = {
      {{"list.txt"}, "a\r\nb\r\n", "", 0},
      {{"/R", "LIST.TXT"}, "b\r\na\r\n", "", 0},
      {{"nope.txt"}, "", "File not found - NOPE.TXT\r\n", 1},
      {{"list.txt", "more.txt"}, "", "Too many parameters - more.txt\r\n", 1},
      {{"/X"}, "", "Invalid switch - /X\r\n", 1},
      {{"/+0"}, "", "Invalid switch - /+0\r\n", 1},
      {{"/+x"}, "", "Invalid switch - /+x\r\n", 1},
      {{"/+"}, "", "Invalid switch - /+\r\n", 1},
  };
  for (const auto& c : kCases) {
    std::string where = ::testing::PrintToString(c.args);
    FakeHelperIo io;
    io.files = {{"LIST.TXT", "b\r\na\r\n"}};
    // Must not turn up in any output: with a file named, standard input is left out of the sort.
    io.in = "z\r\n";
    EXPECT_EQ(helpers::RunSort(c.args, io), c.exit) << where;
    EXPECT_EQ(io.out, c.out) << where;
    EXPECT_EQ(io.err, c.err) << where;
  }
}

// Letters, accented ones too, weigh as their plain capital, and the other bytes listed keep their
// own value. That puts b, weighed as B (0x42), before _ (0x5F), although its own byte 0x62 is
// higher.
TEST(Sort, Weights) {
  const struct {
    uint8_t byte, weight;
  } kCases[] = {{'a', 'A'},  {'Z', 'Z'},  {0x82, 'E'}, {0x90, 'E'},  {0x87, 'C'}, {0xA5, 'N'},
                {0x91, 'A'}, {0xE1, 'S'}, {'{', '{'},  {0xB3, 0xB3}, {0xE0, 0xE0}};
  // The cast prints the byte as a number; a uint8_t would go to the stream as a character.
  for (const auto& c : kCases) EXPECT_EQ(helpers::SortWeight(c.byte), c.weight) << int(c.byte);
}

// Asking for help is no error: it gives 0 and leaves standard error empty. Only the name with a
// blank after it is looked for, so the wording stays free to change.
TEST(HelpersText, HelpTexts) {
  for (const char* name : {"MORE", "FIND", "SORT"}) {
    FakeHelperIo io;
    io.in = "x\r\n";
    EXPECT_EQ(helpers::HelperNamed(name)({"/?"}, io), 0) << name;
    EXPECT_NE(io.out.find(std::string(name) + " "), std::string::npos) << name << ": " << io.out;
    EXPECT_EQ(io.err, "") << name;
  }
}

}  // namespace
