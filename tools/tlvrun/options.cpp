/*
 * Turns tlvrun's command line into an Options record and builds the help text from the same table
 * of options. Rows ties each option to a field of the Options it is given, so that object must
 * outlive the table. ParseOptions lets the table take the leading options, then reads the
 * program's name and joins what follows into its tail. The handlers written out here give an empty
 * text to accept a value, or else the reason for refusing it.
 */
#include "tools/tlvrun/options.h"

#include <cstdio>

#include "tools/harness/option_reader.h"
#include "tools/harness/option_words.h"

namespace tlvrun {

namespace {

// A decimal number of at most nine digits, nothing else.
bool Number(const std::string& s, int& out) {
  long n;
  // A refused word leaves out as it was, so the caller's default survives.
  if (!harness::DecimalWord(s, n)) return false;
  out = int(n);
  return true;
}

// Splits the script at semicolons and appends one step for each part. "1500 by 0 4;1000 press 1"
// gives {1500, 'b', 0, 4} and {1000, 'p', 1, 0}. The first bad step ends the reading, with the
// steps before it already in the vector.
bool MouseSteps(const std::string& s, std::vector<MouseStep>& steps) {
  size_t from = 0;
  // With <= an empty script, or the nothing after a last semicolon, still goes through the loop as
  // an empty step and is refused.
  while (from <= s.size()) {
    size_t semi = s.find(';', from);
    std::string step = s.substr(from, semi == std::string::npos ? std::string::npos : semi - from);
    // Seven letters and the terminating zero: just enough for "release". The 7 in the format below
    // must stay one less than this size.
    char kind[8] = {};
    MouseStep m{0, 0, 0, 0};
    // n counts the fields read, which tells a move (time, word and two numbers) from a button step
    // (time, word and one number).
    int n = std::sscanf(step.c_str(), " %d %7s %d %d", &m.ms, kind, &m.a, &m.b);
    std::string k = kind;
    // The set-up casts the time to an unsigned type, where a negative value would become a huge
    // one.
    if (m.ms < 0) return false;
    if (k == "by" && n == 4) {
      m.kind = 'b';
    } else if ((k == "press" || k == "release") && n == 3 && (m.a == 0 || m.a == 1)) {
      m.kind = k[0];
    } else {
      return false;
    }
    steps.push_back(m);
    if (semi == std::string::npos) return true;
    from = semi + 1;
  }
  return true;
}

using harness::Option;

// tlvrun's options, in the order --help lists them.
std::vector<Option> Rows(Options& o) {
  return {
      harness::DateOption("the DOS date, 1980 to 2099 (default 2026-12-20)", o.year, o.month, o.day),
      harness::TimeOption("the time of day (default 12:00:00)", o.hours, o.minutes, o.seconds),
      {"--keys", "W,W,...", "keys as hex words, scan code and character (1C0D = Enter)",
       [&o](const std::string& v) {
         // A repeated --keys replaces the earlier list and does not add to it.
         o.keys.clear();
         if (!harness::HexWords(v, o.keys)) return "--keys " + v + ": wants hex words of one to four digits, such as 1C0D,011B";
         return std::string();
       }},
      harness::TextOption("--type", "TEXT", "keys as plain characters, after those of --keys", o.typed),
      {"--mouse", "STEPS",
       "mouse steps, such as \"1500 by 0 4;1000 press 1;300 release 1\":\n"
       "milliseconds after the step before, a move in cells or a button",
       [&o](const std::string& v) {
         o.mouse.clear();
         if (!MouseSteps(v, o.mouse)) return "--mouse " + v + ": wants steps such as \"1500 by 0 4;1000 press 1\"";
         return std::string();
       }},
      {"--cursor", "C,R", "cursor column and row, from 1, before the run",
       [&o](const std::string& v) {
         // The comma is tested first because npos + 1 would wrap to 0 and read the whole word as
         // the row. The upper limits wait for SetUp, which knows the screen's size.
         size_t comma = v.find(',');
         if (comma == std::string::npos || !Number(v.substr(0, comma), o.cursorColumn) ||
             !Number(v.substr(comma + 1), o.cursorRow) || o.cursorColumn < 1 || o.cursorRow < 1) {
           return "--cursor " + v + ": wants column and row from 1, such as 1,25";
         }
         // Tells an explicit "1,1" from the same values standing as defaults.
         o.cursorGiven = true;
         return std::string();
       }},
      harness::AdapterOption(o.adapter),
      {"--rows", "N", "25, 43 (EGA, VGA) or 50 (VGA)",
       [&o](const std::string& v) { return Number(v, o.rows) ? "" : "--rows " + v + ": wants 25, 43 or 50"; }},
      harness::TextOption("--pre", "FILE", "start from a snapshot taken under DOS", o.pre),
      harness::TextOption("--env", "FILE", "master environment, one NAME=value a line", o.env),
      harness::EnvBytesOption("size of the master environment block, 1 to 32768", 1, o.envBytes),
      harness::TextOption("--env-block", "FILE", "the master environment block's bytes, as dumped under DOS",
                          o.envBlock),
      harness::FlagOption("--second-shell", "run the program under a second shell (COMMAND /C)", o.secondShell),
      harness::DriveOption("map a host folder as drive L, read only; repeatable", o.drives),
      harness::TextOption("--cwd", "DIR", "current directory of drive C:, such as \\DATA", o.cwd),
      harness::OutputOption(harness::Output::kText, o.text),
      harness::OutputOption(harness::Output::kAnsi, o.ansi),
      harness::OutputOption(harness::Output::kPost, o.post),
      harness::OutputOption(harness::Output::kEnvOut, o.envOut),
      harness::TextOption("--env-block-out", "FILE", "write the master environment block's bytes after the run",
                          o.envBlockOut),
      harness::OutputOption(harness::Output::kResult, o.result),
  };
}

}  // namespace

std::string Usage() {
  // Rows needs an Options to refer to; this one serves the listing alone.
  Options o;
  return "usage: tlvrun [options] PROGRAM [words...]\n"
         "\n"
         "Runs TLVSCR, TLVSYS or TLVFILE on the simulated PC; the words are its DOS command tail.\n"
         "The files are written after the run, - for standard output; with none named,\n"
         "the screen is printed in ANSI colours.\n"
         "\n" +
         harness::OptionList(Rows(o)) +
         "\n"
         "The exit code is the program's own, 254 when the model stopped the run,\n"
         "2 for a command line or set-up that cannot run.\n";
}

// Expects a fresh Options, since the tail is appended to. The words "--rows 43 TLVFILE A.TXT /V"
// give program "TLVFILE" and tail "A.TXT /V". A request for help returns before the program's name
// is looked for, so it needs none.
std::string ParseOptions(const std::vector<std::string>& args, Options& o) {
  size_t i = 0;
  std::string why = harness::ReadOptions(args, Rows(o), o.help, i);
  if (!why.empty() || o.help) return why;
  if (i >= args.size()) return "no program named";
  o.program = args[i];
  for (size_t k = i + 1; k < args.size(); ++k) o.tail += (k > i + 1 ? " " : "") + args[k];
  return "";
}

}  // namespace tlvrun
