// tlvrun's command line: a line that cannot run ends with exit code 2 and
// its reason on stderr, before anything runs; a good one runs.
#include "tools/tlvrun/tlvrun.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Files the command lines name: "@NAME" in a case's words stands for the
// file NAME in this folder, "@" alone for the folder.
class TlvrunLine : public ::testing::Test {
 protected:
  // The files are made once for the whole suite, and the tests only name them. The process id in
  // the folder's name keeps two runs at the same time out of each other's files.
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("tlvrun_test_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    // One string of 30 + 1 + 300 = 331 characters, more than the 256-byte block in the message can
    // hold.
    Write("big.env", std::string(30, 'V') + "=" + std::string(300, 'x') + "\n");
    // 40 strings of 50 characters take 2040 bytes once each has its closing zero. They serve the
    // case where 4096 bytes are given but the second shell's copy is refused.
    Write("two-kib.env", Lines(40, 50));
    // The empty lines and carriage returns must not reach the environment: GoodLinesRun expects
    // A=1 and B=2 directly after each other.
    Write("gaps.env", "A=1\r\n\r\n\r\nB=2\r\n");
    Write("empty", "");
    Write("huge.block", std::string(40000, '\0'));
    Write("short.snapshot", std::string(100, '\0'));
    Write("F.TXT", "12345");
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  // Binary mode keeps the carriage returns and zero bytes as given on any host. The stream is a
  // temporary, so the file is closed before the next statement.
  static void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  // `count` strings NAMEn=xxx of `length` bytes each, one a line.
  static std::string Lines(int count, int length) {
    // The filler makes up what the name leaves over: for a length of 50, "V0=" gets 47 x's and
    // "V10=" gets 46. The length must not be less than the name's, or the unsigned subtraction
    // would wrap to a huge count.
    std::string s;
    for (int i = 0; i < count; ++i) {
      std::string name = "V" + std::to_string(i) + "=";
      s += name + std::string(size_t(length) - name.size(), 'x') + "\n";
    }
    return s;
  }

  struct Ran {
    int code;
    std::string out, err;
  };
  // Runs the command line inside the test process, with both output streams caught. The words come
  // by value because the file names are put into them in place.
  static Ran Run(std::vector<std::string> args) {
    for (std::string& a : args) {
      // Everything from the first @ to the end of the word is the name: "D=@no-such-folder" keeps
      // its "D=" and gets the full path behind it.
      size_t at = a.find('@');
      if (at != std::string::npos) {
        std::string name = a.substr(at + 1);
        a = a.substr(0, at) + (name.empty() ? dir_ : dir_ / name).string();
      }
    }
    std::ostringstream out, err;
    int code = tlvrun::RunTlvrun(args, out, err);
    return {code, out.str(), err.str()};
  }

  // Static, since SetUpTestSuite fills it before a fixture object exists.
  static fs::path dir_;
};

fs::path TlvrunLine::dir_;

std::string Xs(size_t n) { return std::string(n, 'x'); }

struct Refused {
  std::vector<std::string> args;
  const char* says;  // a piece of the reason
};

// The first cases fail on the line's form, later ones on values that parse but cannot be used:
// "12:00" is no H:M:S, while "24:00:00" is one but no time of day. The tail counts DOS's leading
// blank and those between words: 1 + 4 + 1 + 60 + 1 + 60 = 127 for the ECHO case.
TEST_F(TlvrunLine, RefusesWithItsReasonAndExitCode2) {
  const Refused cases[] = {
      {{"--frobnicate", "TLVSCR"}, "unknown option --frobnicate"},
      {{"--date"}, "--date needs a value"},
      {{"--pre", "", "TLVSCR"}, "--pre needs a value"},
      {{"--second-shell"}, "no program named"},
      {{"TLVFOO"}, "no program TLVFOO"},
      // numbers that do not parse, or not whole
      {{"--date", "2026/12/20", "TLVSCR"}, "wants Y-M-D"},
      {{"--date", "2026-12-20x", "TLVSCR"}, "wants Y-M-D"},
      {{"--time", "12:00", "TLVSCR"}, "wants H:M:S"},
      {{"--time", "-1:00:00", "TLVSCR"}, "wants H:M:S"},
      {{"--rows", "fifty", "TLVSCR"}, "wants 25, 43 or 50"},
      {{"--cursor", "1", "25", "TLVSCR"}, "wants column and row"},
      {{"--cursor", "0,1", "TLVSCR"}, "wants column and row"},
      {{"--keys", "1C0D,,011B", "TLVSCR"}, "wants hex words"},
      {{"--keys", "1C0D0", "TLVSCR"}, "wants hex words"},
      {{"--keys", "zz", "TLVSCR"}, "wants hex words"},
      {{"--mouse", "100 by 0", "TLVSCR"}, "wants steps"},
      {{"--mouse", "100 press 2", "TLVSCR"}, "wants steps"},
      {{"--mouse", "-5 by 0 3", "TLVSCR"}, "wants steps"},
      {{"--mouse", "100 by 0 3;", "TLVSCR"}, "wants steps"},
      {{"--adapter", "svga", "TLVSCR"}, "wants vga, ega, cga or mono"},
      {{"--env-bytes", "0", "TLVSCR"}, "wants 1 to 32768"},
      {{"--env-bytes", "32769", "TLVSCR"}, "wants 1 to 32768"},
      {{"--env-bytes", "65521", "TLVSCR"}, "wants 1 to 32768"},
      {{"--drive", "C", "TLVFILE"}, "wants L=DIR"},
      // values the model cannot hold
      {{"--date", "2026-02-29", "TLVSCR"}, "no date 2026-2-29"},
      {{"--date", "1979-12-31", "TLVSCR"}, "no date"},
      {{"--date", "2026-13-01", "TLVSCR"}, "no date"},
      {{"--time", "24:00:00", "TLVSCR"}, "no time of day 24:0:0"},
      {{"--rows", "24", "TLVSCR"}, "25, 43 or 50 rows"},
      {{"--rows", "50", "--adapter", "ega", "TLVSCR"}, "50 rows need a VGA"},
      {{"--rows", "43", "--adapter", "cga", "TLVSCR"}, "43 rows need an EGA or a VGA"},
      {{"--cursor", "81,1", "TLVSCR"}, "off the screen of 80 columns and 25 rows"},
      {{"--cursor", "1,26", "TLVSCR"}, "off the screen"},
      {{"--env", "@big.env", "TLVSCR"}, "do not fit a block of 256 bytes"},
      {{"--env-bytes", "4096", "--env", "@two-kib.env", "--second-shell", "TLVSCR"}, "second shell's copy"},
      {{"--env-block", "@empty", "TLVSCR"}, "the file is empty"},
      {{"--env-block", "@huge.block", "TLVSCR"}, "DOS keeps 32768"},
      {{"--env", "@no-such.env", "TLVSCR"}, "cannot read"},
      {{"--cwd", "\\NOPE", "TLVFILE"}, "no folder C:\\NOPE"},
      {{"--drive", "1=@", "TLVFILE"}, "drive letters are A to Z"},
      {{"--drive", "D=@no-such-folder", "TLVFILE"}, "no host folder"},
      {{"--pre", "@no-such.snapshot", "TLVSCR"}, "cannot read"},
      {{"--pre", "@short.snapshot", "TLVSCR"}, "a snapshot holds 8053 bytes, not 100"},
      {{"--post", "@no-such-folder/x.pst", "TLVSCR"}, "cannot write"},
      // 127 characters with DOS's blank in front
      {{"TLVSCR", Xs(126)}, "a command tail of 127 characters"},
      {{"TLVSCR", "ECHO", Xs(60), Xs(60)}, "a command tail of 127 characters"},
  };
  for (const Refused& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += " " + a;
    Ran r = Run(c.args);
    EXPECT_EQ(r.code, 2) << line;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << line << "\n  said: " << r.err;
    // Searching backwards from position 0 can match only at the very start, so this demands the
    // prefix there.
    EXPECT_EQ(r.err.rfind("tlvrun: ", 0), 0u) << line;
    EXPECT_EQ(r.out, "") << line;
  }
}

// The result file is removed first, so that one left by something else cannot pass for one written
// by the refused line.
TEST_F(TlvrunLine, RefusedLineWritesNoResult) {
  fs::remove(dir_ / "refused.res");
  EXPECT_EQ(Run({"--result", "@refused.res", "TLVSCR", Xs(126)}).code, 2);
  EXPECT_FALSE(fs::exists(dir_ / "refused.res"));
}

struct Accepted {
  std::vector<std::string> args;
  int code;
  const char* shows;  // a piece of stdout, or of stderr when the model stops the run
};

// The longest tail is 1 + 7 + 1 + 117 = 126 characters: the leading blank, FILEEXT, a blank and
// the 113 x's with ".ABC". One more would be refused.
TEST_F(TlvrunLine, GoodLinesRun) {
  const Accepted cases[] = {
      {{"--help"}, 0, "--drive L=DIR"},
      {{"--env-out", "-", "tlvfile.com", "FILEEXT", "A.COM"}, 0, "FILEEXT=COM"},
      // 126 characters with the blank: the longest tail DOS carries
      {{"--env-out", "-", "TLVFILE", "FILEEXT", Xs(113) + ".ABC"}, 0, "FILEEXT=ABC"},
      {{"--env-out", "-", "--drive", "c=@", "TLVFILE", "FILESIZE", "F.TXT"}, 0, "FILESIZE=5"},
      {{"--env-out", "-", "--env", "@gaps.env", "TLVFILE", "CURRENTDRIVE"}, 0, "A=1\nB=2\nCURDRIVE=C"},
      {{"--rows", "50", "--cursor", "80,50", "TLVSCR", "/SHORT"}, 0, "TLVSCR"},
      {{"--date", "2024-02-29", "--time", "23:59:59", "TLVSCR", "/SHORT"}, 0, "February 2024."},
      {{"TLVSCR", "/ALL"}, 254, "waits for a key"},
      // Three rows down is a step; the right button chooses like Enter.
      {{"--mouse", "100 by 0 3;200 press 1;100 release 1", "TLVSCR", "MENU", "1", "1", "2", "Red", "Green"},
       2,
       "Green"},
  };
  for (const Accepted& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += " " + a;
    Ran r = Run(c.args);
    EXPECT_EQ(r.code, c.code) << line << "\n  said: " << r.err;
    // With code 254 the model stopped the run, here for want of a key, and the reason stands on
    // stderr instead of stdout.
    const std::string& seen = c.code == 254 ? r.err : r.out;
    EXPECT_NE(seen.find(c.shows), std::string::npos) << line << "\n  shows: " << seen;
    // The menu case also ends with 2, the code of a refused line; the empty stderr is what tells
    // the two apart.
    if (c.code != 254) {
      EXPECT_EQ(r.err, "") << line;
    }
  }
}

}  // namespace
