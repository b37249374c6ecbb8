// tlvbatch's parts around the interpreter: keys from a list and from a
// terminal, the screen as a picture, and the headless command line.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/sim/sim_pc.h"
#include "tools/batch/expectations.h"
#include "tools/batch/key_script.h"
#include "tools/batch/runner.h"
#include "tools/batch/term_input.h"
#include "tools/harness/screen_png.h"

namespace {

namespace fs = std::filesystem;

uint16_t ReadKey(sim::SimPc& pc) {
  Regs r{};
  r.ah = 0x10;
  pc.Interrupt(0x16, r);
  return r.ax;
}

TEST(KeyScript, WordsBecomeKeysWaitsAndClicks) {
  batch::KeyScript keys;
  std::string why;
  ASSERT_TRUE(keys.Parse("Enter down \"a B\" #4800 +500 y Ctrl-C Alt-x F12 shift-tab\nclick:3,4 Esc", why)) << why;
  sim::SimPc pc;
  const uint16_t kWords[] = {0x1C0D, 0x5000, 0x1E61, 0x3920, 0x3042, 0x4800, 0x1579, 0x2E03, 0x2D00, 0x8600, 0x0F00};
  for (uint16_t w : kWords) {
    ASSERT_TRUE(keys.HandNext(pc));
    uint64_t before = pc.NowUs();
    EXPECT_EQ(ReadKey(pc), w);
    // The wait before the y lets half a second pass before it comes.
    EXPECT_EQ(pc.NowUs() - before, w == 0x1579 ? 500000u : 0u) << std::hex << w;
  }
  ASSERT_TRUE(keys.HandNext(pc));  // the click: the mouse to column 3, row 4, a press and a release
  Regs press{};
  press.ax = 5;
  pc.Interrupt(0x33, press);
  EXPECT_EQ(press.bx, 1);
  EXPECT_EQ(press.cx, 2 * 8);
  EXPECT_EQ(press.dx, 3 * 8);
  ASSERT_TRUE(keys.HandNext(pc));
  EXPECT_EQ(ReadKey(pc), 0x011B);
  EXPECT_FALSE(keys.HandNext(pc));
}

TEST(KeyScript, RefusesWhatIsNoKey) {
  for (const char* bad : {"Enterr", "\"open", "#12345", "click:0,3", "mouse:3"}) {
    batch::KeyScript keys;
    std::string why;
    EXPECT_FALSE(keys.Parse(bad, why)) << bad;
    EXPECT_FALSE(why.empty());
  }
}

TEST(TermInput, SequencesBecomeBiosKeys) {
  const struct {
    const char* bytes;
    uint16_t word;
  } kCases[] = {
      {"a", 0x1E61},        {"A", 0x1E41},         {"\r", 0x1C0D},           {"\x7f", 0x0E08},
      {"\t", 0x0F09},       {"\x01", 0x1E01},      {"\x1b[A", 0x4800},       {"\x1bOB", 0x5000},
      {"\x1b[C", 0x4D00},   {"\x1b[H", 0x4700},    {"\x1b[4~", 0x4F00},      {"\x1b[5~", 0x4900},
      {"\x1b[3~", 0x5300},  {"\x1bOP", 0x3B00},    {"\x1b[15~", 0x3F00},     {"\x1b[21~", 0x4400},
      {"\x1b[24~", 0x8600}, {"\x1b[1;5D", 0x7300}, {"\x1b[1;2P", 0x5400},    {"\x1b[15;3~", 0x6C00},
      {"\x1b[Z", 0x0F00},   {"\xc3\xa9", 0x0082},  {"\xe2\x95\x94", 0x00C9}, {"\x1bx", 0x2D00},
  };
  for (const auto& c : kCases) {
    batch::TermInput in;
    in.Feed(c.bytes);
    std::vector<batch::TermEvent> events = in.Take();
    ASSERT_EQ(events.size(), 1u) << c.bytes + 1;
    EXPECT_EQ(events[0].kind, batch::TermEvent::kKey);
    EXPECT_EQ(events[0].word, c.word) << std::hex << c.word;
  }
}

TEST(TermInput, PiecesEscAndTheMouse) {
  batch::TermInput in;
  in.Feed("\x1b[");
  EXPECT_TRUE(in.Take().empty());
  EXPECT_TRUE(in.Pending());
  in.Feed("B\x1b");
  std::vector<batch::TermEvent> e = in.Take();
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].word, 0x5000);
  in.Flush();  // nothing followed the Esc: it is the key
  e = in.Take();
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].word, 0x011B);

  in.Feed("\x1b[<0;10;5M\x1b[<0;10;5m\x1b[<35;3;4M\x1b[<2;1;1M\x1b[<64;7;7M");
  e = in.Take();
  ASSERT_EQ(e.size(), 8u);
  EXPECT_EQ(e[0].kind, batch::TermEvent::kMouseMove);
  EXPECT_EQ(e[0].column, 9);
  EXPECT_EQ(e[0].row, 4);
  EXPECT_EQ(e[1].kind, batch::TermEvent::kMouseButton);
  EXPECT_TRUE(e[1].down);
  EXPECT_EQ(e[1].button, 0);
  EXPECT_FALSE(e[3].down);
  EXPECT_EQ(e[4].kind, batch::TermEvent::kMouseMove);  // a move with no button
  EXPECT_EQ(e[4].column, 2);
  EXPECT_EQ(e[6].button, 1);                           // the right button
  EXPECT_EQ(e[7].kind, batch::TermEvent::kMouseMove);  // the wheel moves only
}

// Bytes by the clock: what comes within the Esc wait joins the Esc, what
// comes later is a key of its own, and a lone Esc is the key once the wait
// is over.
TEST(TermInput, EscWaitsByTheClock) {
  const int64_t w = batch::TermInput::kEscWaitMs;
  const struct {
    std::vector<std::pair<int64_t, const char*>> arrivals;  // at ms, bytes
    int64_t endMs;                                          // Wait() then
    std::vector<uint16_t> words;
  } kCases[] = {
      {{{0, "\x1bx"}}, 0, {0x2D00}},                          // Alt-x in one write
      {{{0, "\x1b"}, {w - 1, "x"}}, w - 1, {0x2D00}},         // the rest just in time
      {{{0, "\x1b"}, {w, "x"}}, w, {0x011B, 0x2D78}},         // Esc, then x
      {{{0, "\x1b"}, {150, "q"}}, 150, {0x011B, 0x1071}},     // as a person types them
      {{{0, "\x1b["}, {5, "A"}}, 5, {0x4800}},                // Up cut in two
      {{{0, "\x1b["}, {w + 5, "A"}}, w + 5, {0x011B, 0x1A5B, 0x1E41}},
      {{{0, "\x1b"}}, w - 1, {}},                             // still waiting
      {{{0, "\x1b"}}, w, {0x011B}},                           // the Esc key
      {{{0, "a\x1b"}, {w / 2, "\x1b" "b"}}, w / 2, {0x1E61, 0x011B, 0x3000}},
      {{{0, "\x1b"}, {w, "\x1b"}, {w + 1, "c"}}, w + 1, {0x011B, 0x2E00}},
      {{{0, "\xc3"}}, w, {}},                                 // a character cut short
  };
  for (const auto& c : kCases) {
    batch::TermInput in;
    for (const auto& [at, bytes] : c.arrivals) in.Feed(bytes, at);
    in.Wait(c.endMs);
    std::vector<uint16_t> words;
    for (const batch::TermEvent& e : in.Take()) words.push_back(e.word);
    EXPECT_EQ(words, c.words) << "case ending at " << c.endMs << " ms, first bytes " << c.arrivals[0].second + 0;
  }
}

// A headless run in a folder of its own, with tlvbatch's command line.
class Tlvbatch : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tlvbatch_test_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) { return (dir_ / name).string(); }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  int Run(std::vector<std::string> args) { return batch::RunTlvbatch(args, out_, err_); }
  fs::path dir_;
  std::ostringstream out_, err_;
};

TEST_F(Tlvbatch, HeadlessWritesScreenEnvironmentAndResult) {
  Write("T.BAT", "@ECHO OFF\r\nECHO %1 at %TIME%\r\nPAUSE\r\nTLVFILE FILEEXT %2\r\nIF EXIST SUB\\F.TXT ECHO found\r\n");
  fs::create_directories(dir_ / "sub");
  Write("sub/f.txt", "x");
  Write("long name.txt", "left out");
  int code =
      Run({"--headless", "--keys", "Enter", "--set", "TIME=noon", "--text", Path("s.txt"), "--env-out", Path("e.txt"),
           "--result", Path("r.txt"), "--cells", Path("c.bin"), "--screens", Path("T.BAT"), "hello", "A.TXT"});
  EXPECT_EQ(code, 0) << err_.str();
  std::string text = Read("s.txt");
  EXPECT_EQ(text.substr(0, 52), "hello at noon\nPress any key to continue . . .\nfound\n");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
  EXPECT_EQ(Read("e.txt"), "COMSPEC=C:\\COMMAND.COM\nPATH=Z:\\\nTIME=noon\nFILEEXT=TXT\n");
  EXPECT_EQ(Read("r.txt"), "errorlevel=0\nstopped=\n");
  std::string cells = Read("c.bin");
  ASSERT_EQ(cells.size(), 4000u);
  EXPECT_EQ(cells.substr(0, 6), std::string("h\x07"
                                            "e\x07"
                                            "l\x07",
                                            6));
  // --screens shows the screen when the key is handed over.
  EXPECT_NE(out_.str().find("--- screen 1, the PC waits for a key"), std::string::npos);
  EXPECT_EQ(out_.str().find("found"), std::string::npos);
}

// A DOS program the model cannot run is named on standard error, and the
// batch file goes on; TLVFILE is found on the tools drive of the default
// PATH.
TEST_F(Tlvbatch, ADosProgramItCannotRunIsNamedOnStandardError) {
  Write("T.BAT", "@ECHO OFF\r\nEDIT\r\nTLVFILE FILEEXT A.TXT\r\n");
  Write("EDIT.COM", "\xCD\x20");
  EXPECT_EQ(Run({"--headless", "--env-out", Path("e.txt"), Path("T.BAT")}), 0);
  EXPECT_EQ(err_.str(), "tlvbatch: EDIT.COM is a DOS program tlvbatch cannot run; the batch file goes on without it\n");
  EXPECT_NE(Read("e.txt").find("FILEEXT=TXT"), std::string::npos);
}

TEST_F(Tlvbatch, AStoppedRunSaysWhyAndEndsWithThree) {
  Write("T.BAT", "@ECHO OFF\r\nPAUSE\r\nECHO never\r\n:x\r\nGOTO x\r\n");
  EXPECT_EQ(Run({"--headless", "--text", Path("s.txt"), Path("T.BAT")}), 3);
  EXPECT_NE(err_.str().find("waits for a key"), std::string::npos) << err_.str();
  EXPECT_EQ(Run({"--headless", "--keys", "y", "--max-lines", "50", "--result", Path("r.txt"), Path("T.BAT")}), 3);
  EXPECT_EQ(Read("r.txt"), "errorlevel=0\nstopped=stopped after 50 batch lines without a key read\n");
}

TEST_F(Tlvbatch, RefusesWhatCannotRun) {
  Write("T.BAT", "ECHO x\r\n");
  Write("long name.bat", "ECHO x\r\n");
  const std::vector<std::string> kBad[] = {
      {"--frobnicate", "T.BAT"},
      {"--headless", "--keys", "Enterr", Path("T.BAT")},
      {"--keys", "Enter", Path("T.BAT")},  // keys without --headless
      {"--headless", "--drive", "C=/tmp", Path("T.BAT")},
      {"--headless", "--date", "2100-1-1", Path("T.BAT")},
      {"--headless", "--env-bytes", "8", Path("T.BAT")},
      {"--headless", Path("nofolder/T.BAT")},
      {"--headless", Path("NOPE.BAT")},
      {"--headless", Path("long name.bat")},
      {"--headless", "--encoding", "latin1", Path("T.BAT")},
      {Path("T.BAT")},  // live, but the tests have no terminal
  };
  for (const auto& args : kBad) {
    err_.str("");
    EXPECT_EQ(Run(args), 2) << args[0];
    EXPECT_EQ(err_.str().rfind("tlvbatch: ", 0), 0u) << err_.str();
  }
}

// No batch file: the shell at its prompt in the current folder, typed at
// by --keys; keys that run out before EXIT stop the run.
TEST_F(Tlvbatch, WithoutABatchFileTheKeysTypeAtThePrompt) {
  Write("GO.BAT", "@ECHO gone %1\r\n");
  fs::path before = fs::current_path();
  fs::current_path(dir_);
  int code = Run({"--headless", "--keys", "\"go far\" Enter \"exit\" Enter", "--text", Path("s.txt")});
  int stopped = Run({"--headless", "--keys", "\"ver\" Enter", "--result", Path("r.txt")});
  fs::current_path(before);
  EXPECT_EQ(code, 0) << err_.str();
  EXPECT_EQ(Read("s.txt").substr(0, 31), "C:\\>go far\ngone far\n\nC:\\>exit\n\n");
  EXPECT_EQ(stopped, 3);
  EXPECT_EQ(Read("r.txt").rfind("errorlevel=0\nstopped=", 0), 0u);
  EXPECT_NE(Read("r.txt").find("key"), std::string::npos) << Read("r.txt");
}

// A batch file in UTF-8 is read as code page 437 by default, with a line
// on standard error; --encoding cp437 takes its bytes as they are.
TEST_F(Tlvbatch, EncodingDecidesHowTheBatchFileIsRead) {
  Write("T.BAT", "@ECHO OFF\r\nECHO \xE2\x94\x80\r\n");
  EXPECT_EQ(Run({"--headless", "--cells", Path("auto.bin"), Path("T.BAT")}), 0);
  EXPECT_NE(err_.str().find("T.BAT: read as UTF-8 in code page 437"), std::string::npos) << err_.str();
  err_.str("");
  EXPECT_EQ(Run({"--headless", "--encoding", "cp437", "--cells", Path("raw.bin"), Path("T.BAT")}), 0);
  EXPECT_EQ(err_.str(), "");
  EXPECT_EQ(Read("auto.bin")[0], '\xC4');
  EXPECT_EQ(Read("raw.bin").substr(0, 6), "\xE2\x07\x94\x07\x80\x07");
}

// The check mode, as a CI step runs it: no --headless needed, nothing on
// standard output, the exit code tells.
TEST_F(Tlvbatch, ExpectationsThatHoldEndWithZero) {
  Write("T.BAT", "@ECHO OFF\r\nCLS\r\nECHO Hello  \r\nECHO.\r\nECHO %1\r\nSET ANSWER=4 2\r\n");
  Write("want.txt", "Hello\r\n   \r\nthere  \r\n");  // CR LF, blanks after the text, the empty rows left off
  int code = Run({"--expect-screen", Path("want.txt"), "--expect-env", "answer=4 2", "--expect-env", "NOPE=",
                  "--expect-errorlevel", "0", Path("T.BAT"), "there"});
  EXPECT_EQ(code, 0) << err_.str();
  EXPECT_EQ(err_.str(), "");
  EXPECT_EQ(out_.str(), "");
}

TEST_F(Tlvbatch, ExpectationsThatDoNotHoldSayWhatDiffers) {
  Write("T.BAT", "@ECHO OFF\r\nCLS\r\nECHO Hello\r\nECHO.\r\nECHO there\r\nSET ANSWER=42\r\n");
  Write("want.txt", "Hallo\n\nthere\n\nforgotten\n");
  int code = Run({"--headless", "--expect-screen", Path("want.txt"), "--expect-env", "ANSWER=41", "--expect-env",
                  "PATH=", "--expect-env", "GONE=x", "--expect-errorlevel", "2", Path("T.BAT")});
  EXPECT_EQ(code, 1);
  EXPECT_EQ(err_.str(), "tlvbatch: " + Path("T.BAT") + " does not end as expected:\n" +
                            "the screen is not " + Path("want.txt") + ": 2 rows differ:\n"
                            "  row 1   want \"Hallo\"\n"
                            "         got  \"Hello\"\n"
                            "  row 5   want \"forgotten\"\n"
                            "         got  \"\"\n"
                            "ANSWER: want \"41\", got \"42\"\n"
                            "PATH: want it unset, got \"Z:\\\"\n"
                            "GONE: want \"x\", got it unset\n"
                            "errorlevel: want 2, got 0\n");
  // A run that was stopped says so too, and ends with 3.
  Write("P.BAT", "@ECHO OFF\r\nPAUSE\r\n");
  err_.str("");
  EXPECT_EQ(Run({"--expect-errorlevel", "1", Path("P.BAT")}), 3);
  EXPECT_NE(err_.str().find("errorlevel: want 1, got 0\ntlvbatch: "), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("waits for a key"), std::string::npos) << err_.str();
}

TEST(ScreenDifferences, ShowsAFewRowsAndCountsTheRest) {
  EXPECT_EQ(batch::ScreenDifferences("a \nb\n", "a\nb  \n\n\n"), "");
  std::string want, got;
  for (int r = 0; r < 12; ++r) {
    want += "row\n";
    got += "wor\n";
  }
  std::string shown = batch::ScreenDifferences(want, got);
  EXPECT_EQ(shown.rfind("12 rows differ:\n  row 1   want \"row\"\n", 0), 0u) << shown;
  EXPECT_NE(shown.find("  row 5 "), std::string::npos);
  EXPECT_EQ(shown.find("  row 6 "), std::string::npos);
  EXPECT_EQ(shown.substr(shown.size() - 18), "  and 7 more rows\n");
}

TEST_F(Tlvbatch, RefusesExpectationsThatCannotBeChecked) {
  Write("T.BAT", "ECHO x\r\n");
  const struct {
    std::vector<std::string> args;
    const char* says;
  } kBad[] = {
      {{"--expect-screen", Path("missing.txt")}, "--expect-screen "},
      {{"--expect-env", "ANSWER"}, "--expect-env ANSWER: wants NAME=VALUE, or NAME= for a variable that is not set"},
      {{"--expect-env", "=42"}, "--expect-env =42: wants NAME=VALUE"},
      {{"--expect-errorlevel", "x"}, "--expect-errorlevel x: wants a number from 0 to 255"},
      {{"--expect-errorlevel", "256"}, "--expect-errorlevel 256: wants a number from 0 to 255"},
  };
  for (const auto& c : kBad) {
    std::vector<std::string> args = c.args;
    args.push_back(Path("T.BAT"));
    err_.str("");
    EXPECT_EQ(Run(args), 2) << c.args[0];
    EXPECT_EQ(err_.str().rfind(std::string("tlvbatch: ") + c.says, 0), 0u) << err_.str();
  }
  EXPECT_NE(err_.str().find("(tlvbatch --help lists the options)"), std::string::npos);
  err_.str("");
  Run({"--expect-screen", Path("missing.txt"), Path("T.BAT")});
  EXPECT_NE(err_.str().find("missing.txt: cannot read the file"), std::string::npos) << err_.str();
}

// Every pixel of a cell is the font's bit of its character in one of the
// cell's two VGA colours; the runner's picture reads back the same.
TEST_F(Tlvbatch, PictureHasTheFontsGlyphsInTheVgaColours) {
  harness::Font font;
  std::string why;
  ASSERT_TRUE(harness::LoadFont(harness::kDefaultFont, font, why)) << why << " (.ci/run installs console-data)";
  ASSERT_EQ(font.height, 16);
  Write("T.BAT", "@ECHO OFF\r\nCLS\r\nECHO Hi\r\n");
  ASSERT_EQ(Run({"--headless", "--png", Path("s.png"), Path("T.BAT")}), 0) << err_.str();
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, Path("s.png").c_str()));
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  ASSERT_EQ(image.width, 640u);
  ASSERT_EQ(image.height, 400u);

  sim::SimPc pc;
  pc.FillScreen(' ', 0x07);
  pc.Poke(0xB800, 0, 'H');
  pc.Poke(0xB800, 2, 'i');
  pc.SetCursor(0, 1);
  int width, height;
  ASSERT_TRUE(harness::ScreenPixels(pc, font, true, width, height) == rgb);  // "Hi", the cursor below it
  pc.Poke(0xB800, 158 + 160 * 24, 0xC9);  // a frame corner, yellow on blue, at the bottom right
  pc.Poke(0xB800, 159 + 160 * 24, 0x1E);
  std::vector<uint8_t> mine = harness::ScreenPixels(pc, font, true, width, height);

  const struct {
    int column, row;
    uint8_t ch;
    uint8_t fg[3], bg[3];
  } kCells[] = {{0, 0, 'H', {0xAA, 0xAA, 0xAA}, {0, 0, 0}}, {79, 24, 0xC9, {0xFF, 0xFF, 0x55}, {0, 0, 0xAA}}};
  for (const auto& c : kCells) {
    int wrong = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) {
        bool set = font.glyphs[size_t(c.ch) * 16 + size_t(y)] & (0x80 >> x);
        const uint8_t* want = set ? c.fg : c.bg;
        const uint8_t* p = &mine[((size_t(c.row) * 16 + size_t(y)) * 640 + size_t(c.column) * 8 + size_t(x)) * 3];
        wrong += p[0] != want[0] || p[1] != want[1] || p[2] != want[2];
      }
    }
    EXPECT_EQ(wrong, 0) << int(c.ch);
  }
  // The 0607h cursor fills the cell's bottom lines, 14 and 15 of 16.
  const uint8_t* cursor = &mine[((16 + 14) * 640) * 3];
  EXPECT_EQ(cursor[0], 0xAA);
}

}  // namespace
