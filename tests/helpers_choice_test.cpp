// CHOICE: its switches read apart from the run, then runs with scripted
// keys on a virtual clock (the error tone, /T, /N, /S, Ctrl-C).
#include <gtest/gtest.h>

#include "tests/helpers_fake_io.h"
#include "tools/shell_helpers/helpers.h"

namespace {

using helpers::ChoiceOptions;
using helpers::Key;
using Words = std::vector<std::string>;

// Expected in two places: at the end of the message for a second text, and as a full line within
// the help.
const char kSyntax[] = "CHOICE [/C[:]choices] [/N] [/S] [/T[:]c,nn] [text]";

// Blanks and tabs part words except inside quotes, and an open quote runs to the end of the tail.
// The quotes stay in the words, because SplitSwitches still has to see that the slash in "a/b" is
// text and not the start of a switch.
TEST(HelpersWords, SplitArgsAndSwitches) {
  const struct {
    const char* tail;
    Words words;
  } kCases[] = {
      {"", {}},
      {" a\tb  ", {"a", "b"}},
      {"/C:YN \"Pick  one\" now", {"/C:YN", "\"Pick  one\"", "now"}},
      {"x\"a b\"y z", {"x\"a b\"y", "z"}},
      {"\"open quote", {"\"open quote"}},
  };
  for (const auto& c : kCases) EXPECT_EQ(helpers::SplitArgs(c.tail), c.words) << c.tail;
  EXPECT_EQ(helpers::SplitSwitches("/C:YN/N/T:Y,5"), (Words{"/C:YN", "/N", "/T:Y,5"}));
  // The cut comes before a slash, wherever it stands outside quotes, so a switch typed right
  // against a word still counts.
  EXPECT_EQ(helpers::SplitSwitches("Go/N"), (Words{"Go", "/N"}));
  EXPECT_EQ(helpers::SplitSwitches("\"a/b\"/S"), (Words{"\"a/b\"", "/S"}));
}

// The whole name is matched without regard to case, and an extension makes it a different name.
// Callers have to be ready for nullptr.
TEST(HelpersWords, HelperNamed) {
  EXPECT_EQ(helpers::HelperNamed("choice"), &helpers::RunChoice);
  EXPECT_EQ(helpers::HelperNamed("MORE"), &helpers::RunMore);
  EXPECT_EQ(helpers::HelperNamed("Find"), &helpers::RunFind);
  EXPECT_EQ(helpers::HelperNamed("SORT"), &helpers::RunSort);
  EXPECT_EQ(helpers::HelperNamed("TLVSCR"), nullptr);
  EXPECT_EQ(helpers::HelperNamed("FIND.EXE"), nullptr);
}

// Each row lists the whole result, so a switch that disturbs an option it should leave alone shows
// up too. Keys stay as typed here: /Cabc gives "abc", and capitals come in only when the prompt is
// built.
TEST(ChoiceParse, GoodSwitches) {
  const struct {
    Words args;
    std::string keys;
    bool showKeys, caseSensitive, timed;
    // Counted from 0 within keys: with YN, /T:N,05 gives index 1 and 5 seconds. It stays 0 when
    // there is no /T, so it means something only when timed is set.
    size_t defaultIndex;
    int seconds;
    std::string text;
  } kCases[] = {
      {{}, "YN", true, false, false, 0, 0, ""},
      {{"/C:ABC"}, "ABC", true, false, false, 0, 0, ""},
      {{"/Cabc"}, "abc", true, false, false, 0, 0, ""},
      {{"/c:yn", "/n", "/s"}, "yn", false, true, false, 0, 0, ""},
      {{"/C:YN/N"}, "YN", false, false, false, 0, 0, ""},
      {{"/T:N,05"}, "YN", true, false, true, 1, 5, ""},
      {{"/TY,9"}, "YN", true, false, true, 0, 9, ""},
      {{"/t:n,99"}, "YN", true, false, true, 1, 99, ""},
      {{"/C:ab", "/T:B,10"}, "ab", true, false, true, 1, 10, ""},  // the default found in either case
      {{"/T:Y,5", "/C:XY"}, "XY", true, false, true, 1, 5, ""},    // /C after /T still counts
      {{"/C:YN", "Continue", "or", "stop"}, "YN", true, false, false, 0, 0, "Continue or stop"},
      {{"\"Pick  one:\""}, "YN", true, false, false, 0, 0, "Pick  one:"},
      {{"\"a/b\"", "/N"}, "YN", false, false, false, 0, 0, "a/b"},
      {{"Go/N"}, "YN", false, false, false, 0, 0, "Go"},
      {{"Say", "\"hi\""}, "YN", true, false, false, 0, 0, "Say \"hi\""},
  };
  for (const auto& c : kCases) {
    std::string where = ::testing::PrintToString(c.args);
    // Made anew for each row, so nothing set by one row reaches the next.
    ChoiceOptions o;
    std::string message;
    // An assert rather than an expect: after a failed parse the fields below would say nothing
    // useful.
    ASSERT_TRUE(helpers::ParseChoice(c.args, o, message)) << where << ": " << message;
    EXPECT_EQ(o.keys, c.keys) << where;
    EXPECT_EQ(o.showKeys, c.showKeys) << where;
    EXPECT_EQ(o.caseSensitive, c.caseSensitive) << where;
    EXPECT_EQ(o.timed, c.timed) << where;
    EXPECT_EQ(o.defaultIndex, c.defaultIndex) << where;
    EXPECT_EQ(o.timeoutSeconds, c.seconds) << where;
    EXPECT_EQ(o.text, c.text) << where;
    EXPECT_FALSE(o.help) << where;
  }
}

// Messages are compared byte for byte, with the double blank in the time-out text and the closing
// CR LF. The time-out wants a key, a comma and at most two digits, so 100 and 5x fail where 99
// passes.
TEST(ChoiceParse, BadSwitchesGiveTheirMessage) {
  const std::string keys = "CHOICE: invalid choice switch syntax. Expected form: /C[:]choices\r\n";
  const std::string timeout = "CHOICE: incorrect timeout syntax.  Expected form Tc,nn or T:c,nn\r\n";
  const std::string notKey = "CHOICE: Timeout default not in specified (or default) choices.\r\n";
  // Words next to each other join into one text, as "Continue or stop" does above. A switch
  // between them ends that text, so "one /N two" has two.
  const std::string twoTexts =
      std::string("CHOICE: only one prompt string allowed. Expected Form:\r\n") + kSyntax + "\r\n";
  const struct {
    Words args;
    std::string message;
  } kCases[] = {
      {{"/C"}, keys},
      {{"/C:"}, keys},
      {{"/T"}, timeout},
      {{"/T:Y"}, timeout},
      {{"/T:Y,"}, timeout},
      {{"/T:Y,100"}, timeout},
      {{"/T:Y,5x"}, timeout},
      {{"/TY5"}, timeout},
      {{"/T:Y;5"}, timeout},
      {{"/T:Q,5"}, notKey},
      {{"/C:ab", "/S", "/T:B,10"}, notKey},  // with /S, B is not b
      {{"/X"}, "CHOICE: invalid switch - /X\r\n"},
      {{"/NX"}, "CHOICE: invalid switch - /NX\r\n"},
      {{"/"}, "CHOICE: invalid switch - /\r\n"},
      {{"and/or"}, "CHOICE: invalid switch - /or\r\n"},  // a / in the text wants quotes
      {{"one", "/N", "two"}, twoTexts},
  };
  for (const auto& c : kCases) {
    ChoiceOptions o;
    std::string message;
    EXPECT_FALSE(helpers::ParseChoice(c.args, o, message)) << ::testing::PrintToString(c.args);
    EXPECT_EQ(message, c.message) << ::testing::PrintToString(c.args);
  }
}

// The prompt is the text, a blank, then the keys in brackets and a question mark. Without /S the
// keys show as capitals, accented ones included. /N drops the brackets and the question mark, and
// with no text nothing is left.
TEST(ChoicePrompt, ShowsTheKeys) {
  const struct {
    Words args;
    std::string prompt;
  } kCases[] = {
      {{}, "[Y,N]?"},
      {{"/C:ync", "Yes,", "No,", "or", "Continue"}, "Yes, No, or Continue [Y,N,C]?"},
      {{"/S", "/C:aB"}, "[a,B]?"},
      {{"/C:\x84x"}, "[\x8E,X]?"},  // ä shows as its capital Ä
      {{"/N", "Sure?"}, "Sure?"},
      {{"/N"}, ""},
  };
  for (const auto& c : kCases) {
    ChoiceOptions o;
    std::string message;
    ASSERT_TRUE(helpers::ParseChoice(c.args, o, message)) << message;
    EXPECT_EQ(helpers::ChoicePrompt(o), c.prompt) << ::testing::PrintToString(c.args);
  }
}

// Time passes only inside the fake's ReadKey: up to the key's arrival, or by the full wait if no
// key comes in time. With /T:N,3 a wrong key at 1000 ms leaves 2000 ms, so the run ends at 3000; a
// restarted count would end at 4000.
TEST(ChoiceRun, KeysTimeoutsAndErrors) {
  const Key up = Key::Extended(0x48);
  const struct {
    const char* what;
    Words args;
    // A key's delay runs from the moment the key before it was taken. With /T:Y,0 a key with delay
    // 0 is there at once and wins over the default; one with delay 10 comes too late.
    std::vector<FakeHelperIo::ScriptedKey> keys;
    std::string log;  // standard output with the tones
    // The place of the choice counted from 1, one more than its index in keys. 0 is left for
    // Ctrl-C and for input that ends with no time-out to fall back on.
    int exit;
    uint32_t endMs;
  } kCases[] = {
      {"Y is 1", {}, {{Key::Char('y')}}, "[Y,N]?Y\r\n", 1, 0},
      {"N is 2", {}, {{Key::Char('N')}}, "[Y,N]?N\r\n", 2, 0},
      {"third key", {"/C:ync", "Go?"}, {{Key::Char('c')}}, "Go? [Y,N,C]?C\r\n", 3, 0},
      {"wrong key: tone, then waits on",
       {},
       {{Key::Char('x')}, {Key::Char('q')}, {Key::Char('n')}},
       "[Y,N]?<tone><tone>N\r\n",
       2,
       0},
      {"an extended key is wrong", {}, {{up}, {Key::Char('y')}}, "[Y,N]?<tone>Y\r\n", 1, 0},
      {"Enter is wrong", {}, {{Key::Char('\r')}, {Key::Char('y')}}, "[Y,N]?<tone>Y\r\n", 1, 0},
      {"/N shows the text alone", {"/N", "Sure?"}, {{Key::Char('y')}}, "Sure?Y\r\n", 1, 0},
      {"/S: case counts", {"/S", "/C:aA"}, {{Key::Char('A')}}, "[a,A]?A\r\n", 2, 0},
      {"/S: wrong case is a wrong key",
       {"/S", "/C:yn"},
       {{Key::Char('Y')}, {Key::Char('n')}},
       "[y,n]?<tone>n\r\n",
       2,
       0},
      {"no /S: small keys match capitals", {"/C:ab"}, {{Key::Char('B')}}, "[A,B]?B\r\n", 2, 0},
      {"no /S: accented capitals", {"/C:\x81\x84"}, {{Key::Char('\x8E')}}, "[\x9A,\x8E]?\x8E\r\n", 2, 0},
      {"/T: the default when no key comes", {"/T:N,3"}, {}, "[Y,N]?N\r\n", 2, 3000},
      {"/T: a key in time", {"/T:N,3"}, {{Key::Char('y'), 2000}}, "[Y,N]?Y\r\n", 1, 2000},
      {"/T: a key too late", {"/T:N,3"}, {{Key::Char('y'), 3500}}, "[Y,N]?N\r\n", 2, 3000},
      {"/T: a wrong key does not restart the count",
       {"/T:N,3"},
       {{Key::Char('x'), 1000}},
       "[Y,N]?<tone>N\r\n",
       2,
       3000},
      {"/T:c,0 takes the default at once", {"/T:Y,0"}, {{Key::Char('n'), 10}}, "[Y,N]?Y\r\n", 1, 0},
      {"/T:c,0 takes a key already typed", {"/T:Y,0"}, {{Key::Char('n')}}, "[Y,N]?N\r\n", 2, 0},
      {"Ctrl-C gives 0", {"/T:N,3"}, {{Key::Char(helpers::kCtrlC)}}, "[Y,N]?^C\r\n", 0, 0},
      {"keys run out with no time-out", {}, {}, "[Y,N]?", 0, 0},
  };
  for (const auto& c : kCases) {
    // A new fake for each row starts the clock, the script and the log from nothing.
    FakeHelperIo io;
    io.keys = c.keys;
    EXPECT_EQ(helpers::RunChoice(c.args, io), c.exit) << c.what;
    EXPECT_EQ(io.log, c.log) << c.what;
    // Shows how long the run waited, which the log can't: a default taken too early or too late
    // would print the same text.
    EXPECT_EQ(io.nowMs, c.endMs) << c.what;
    EXPECT_EQ(io.err, "") << c.what;
  }
}

// A bad switch ends the run before the prompt is written or a key is read, so the typed y is still
// waiting. Help reads no key either, but goes to standard output and gives 0.
TEST(ChoiceRun, BadSwitchAndHelp) {
  FakeHelperIo bad;
  bad.Type("y");
  EXPECT_EQ(helpers::RunChoice({"/C:YN", "/X"}, bad), helpers::kChoiceError);
  EXPECT_EQ(bad.err, "CHOICE: invalid switch - /X\r\n");
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.keysRead, 0u);

  FakeHelperIo help;
  EXPECT_EQ(helpers::RunChoice({"/?"}, help), 0);
  // Looks for the syntax line alone, so the rest of the help can be reworded without breaking this
  // test.
  EXPECT_NE(help.out.find(std::string(kSyntax) + "\r\n"), std::string::npos);
  EXPECT_EQ(help.keysRead, 0u);
}

// The split leaves "/C:AB/N" as one word and RunChoice has to part it. x sounds the tone; b
// matches B, the second key, so the exit code is 2. The echo is the capital, and the blank before
// the closing quote stays in the prompt.
TEST(ChoiceRun, ThroughTheTailAsTheShellHandsIt) {
  FakeHelperIo io;
  io.Type("xb");
  helpers::HelperMain choice = helpers::HelperNamed("CHOICE");
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice(helpers::SplitArgs("/C:AB/N \"Drive A or B? \""), io), 2);
  EXPECT_EQ(io.log, "Drive A or B? <tone>B\r\n");
}

}  // namespace
