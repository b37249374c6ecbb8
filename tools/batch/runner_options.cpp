/*
 * Turns tlvbatch's command line into an Options value and prints the help for it. Both work from
 * one table of rows, each holding an option's name, its help text and a function that stores the
 * value, so an option added to the table is parsed and listed alike. Those functions write through
 * a reference to the Options the table was built for, which must therefore outlive it. A function
 * answers with an empty string when it accepts a value, else with the reason for refusing it.
 */
#include "tools/batch/runner_options.h"

#include "tools/harness/option_reader.h"
#include "tools/harness/option_words.h"

namespace batch {

namespace {

using harness::Option;

// tlvbatch's options, in the order --help lists them.
std::vector<Option> Rows(Options& o) {
  // The shared --drive row with one more rule. When the shared reader accepts a word, the drive it
  // stands for is the last in o.drives, so back() is the one to test; C is refused because the
  // runner puts the batch file's folder there.
  Option drive = harness::DriveOption("map a host folder as drive L, read only; repeatable", o.drives);
  // The shared reader is copied into the lambda before drive.take is replaced. Reaching it through
  // drive.take instead would make the new function call itself.
  drive.take = [&o, shared = drive.take](const std::string& v) {
    std::string why = shared(v);
    if (why.empty() && o.drives.back().first == 'C') return std::string("--drive C=...: drive C: is the batch file's folder");
    return why;
  };
  Option keys{"--keys", "LIST",
              "keys, each handed over when the PC waits for one:\n"
              "Enter Esc Tab Backspace Space Up Down Left Right Home End\n"
              "PgUp PgDn Ins Del F1..F12 Ctrl-A..Z Alt-A..Z Ctrl-Break,\n"
              "a single character, \"text\", #1C0D (a BIOS word in hex),\n"
              "+500 (500 ms pass first), click:C,R rclick:C,R mouse:C,R",
              [&o](const std::string& v) {
                // Repeated --keys add up, in order, and the blank keeps them apart: --keys Up
                // --keys Enter gives " Up Enter". The list is not parsed here; the runner does
                // that once the file's keys are added.
                o.keys += " " + v;
                return std::string();
              }};
  keys.emptyValue = true;
  return {
      harness::FlagOption("--headless", "run without a terminal, keys from --keys or --keys-file", o.headless),
      keys,
      harness::TextOption("--keys-file", "FILE", "the same list read from a file", o.keysFile),
      harness::FlagOption("--screens", "print the screen each time a key is handed over", o.screens),
      harness::OutputOption(harness::Output::kText, o.text),
      harness::OutputOption(harness::Output::kAnsi, o.ansi),
      harness::TextOption("--png", "FILE", "write the last screen as a PNG picture", o.png),
      harness::TextOption("--cells", "FILE", "write the last screen's cells as video memory holds them", o.cells),
      harness::OutputOption(harness::Output::kPost, o.post),
      harness::TextOption("--font", "FILE", "the PSF font of --png (default: console-data's default8x16)", o.font),
      harness::OutputOption(harness::Output::kEnvOut, o.envOut),
      harness::OutputOption(harness::Output::kResult, o.result),
      {"--set", "NAME=VALUE", "a variable of the master environment; repeatable",
       [&o](const std::string& v) {
         // An empty word fails the first test, so v[0] is read only when there is one. "X="
         // passes, with an empty value; "=X" does not. SetUp relies on this when it cuts the word
         // at its '='.
         if (v.find('=') == std::string::npos || v[0] == '=') return "--set " + v + ": wants NAME=VALUE";
         o.sets.push_back(v);
         return std::string();
       }},
      harness::EnvBytesOption("the master environment block's size, 16 to 32768 (default 1024)", 16,
                               o.envBytes),
      drive,
      harness::DateOption("the PC's date (default: today live, 2026-12-20 headless)", o.year, o.month, o.day,
                          &o.dateGiven),
      harness::TimeOption("the PC's time (default: now live, 12:00:00 headless)", o.hours, o.minutes, o.seconds,
                          &o.timeGiven),
      harness::AdapterOption(o.adapter),
      {"--max-lines", "N", "stop after N batch lines without a key (default 100000)",
       [&o](const std::string& v) {
         long n;
         // DecimalWord has to come first, as n has no value until it succeeds. Zero and negative
         // limits are refused.
         if (!harness::DecimalWord(v, n) || n < 1) return "--max-lines " + v + ": wants a number of lines";
         o.maxLines = n;
         return std::string();
       }},
      harness::FlagOption("--write", "let the batch file change its folder: what it writes,\n"
                          "deletes, makes and renames on drive C: lands there when\n"
                          "the run ends (but not after Ctrl-C on a terminal)", o.write),
      {"--save-drive", "C=DIR", "write drive C: as the run left it to DIR, a new folder\n"
       "(or an empty one)",
       [&o](const std::string& v) {
         // Three characters are the least that can name a folder, as in "C=x", and the length test
         // comes first so that v[0] and v[1] can be read. "c=/tmp/after" stores "/tmp/after": the
         // letter is checked but not kept. Whether the folder can be used is asked later, by the
         // runner.
         if (v.size() < 3 || v[1] != '=') return "--save-drive " + v + ": wants C=DIR, such as C=/tmp/after";
         if (v[0] != 'C' && v[0] != 'c') return "--save-drive " + v + ": drive C: is the one the run changes";
         o.saveDrive = v.substr(2);
         return std::string();
       }},
      {"--max-drive-mib", "N", "copy a batch file's folder of up to N MiB as drive C:\n"
       "(default 32)",
       [&o](const std::string& v) {
         long n;
         // The range is tested while the number is still a long; cast first, a negative or very
         // large one could wrap into a value that looks valid.
         if (!harness::DecimalWord(v, n) || n < 1 || n > 4095) return "--max-drive-mib " + v + ": wants 1 to 4095";
         o.maxDriveMiB = uint32_t(n);
         return std::string();
       }},
      harness::FlagOption("--print-keys", "print the BIOS word of each --keys key in hex, one a\n"
                          "line, and run nothing (to give another PC the same keys)", o.printKeys),
      {"--encoding", "cp437|utf8|auto",
       "how a batch file is read: auto (the default) takes\n"
       "UTF-8 as code page 437 when 437 has all its characters;\n"
       "utf8 always (what 437 lacks becomes ?); cp437 the bytes",
       [&o](const std::string& v) {
         // EncodingNamed both looks the word up and stores the result, so nothing is left to do
         // when it succeeds.
         if (!helpers::EncodingNamed(v, o.encoding)) return "--encoding " + v + ": wants cp437, utf8 or auto";
         return std::string();
       }},
      harness::FlagOption("--no-mouse", "live: leave the terminal's mouse to the terminal", o.noMouse),
      {"--expect-screen", "FILE", "check: the last screen's text is FILE's, trailing blanks aside\n"
       "(FILE as --text writes it)",
       [&o](const std::string& v) { return ExpectScreen(v, o.expect); }},
      {"--expect-env", "NAME=VALUE", "check: NAME holds VALUE at the end, NAME= for unset; repeatable",
       [&o](const std::string& v) { return ExpectEnv(v, o.expect); }},
      {"--expect-errorlevel", "N", "check: the errorlevel at the end is N",
       [&o](const std::string& v) { return ExpectErrorLevel(v, o.expect); }},
  };
}

}  // namespace

std::string Usage() {
  // Only here to give the table something to refer to: no arguments are read into it, and the rows
  // are used for their help texts alone.
  Options o;
  return "usage: tlvbatch [options] FILE.BAT [parameters...]\n"
         "       tlvbatch [options]\n"
         "\n"
         "Runs a DOS batch file on the simulated PC with a small command interpreter of\n"
         "its own; TLVSCR, TLVSYS and TLVFILE lines run in-process. The batch file's\n"
         "folder is drive C: and its root the current directory: a copy in memory, so\n"
         "what the batch file writes there never reaches the host folder (unless\n"
         "--write says it may; --save-drive keeps the copy in a folder of its own).\n"
         "\n"
         "Without a batch file it is a shell at its prompt, drive C: the current folder:\n"
         "lines are typed as at DOS's prompt (Backspace, Esc, F1 and F3 from the last\n"
         "line) until EXIT; headless, the keys of --keys type them.\n"
         "\n"
         "On a terminal the run is live: the PC's screen is drawn as it changes, keys and\n"
         "the mouse reach the PC, waits take their real time, the speaker rings the bell,\n"
         "and Ctrl-C ends the runner (at the shell's own prompt it is DOS's, dropping the\n"
         "line). The terminal needs 80 x 25 cells at least; at the end the last screen\n"
         "stays on it with the cursor where DOS's cursor was.\n"
         "\n" +
         harness::OptionList(Rows(o)) +
         "\n"
         "Files written after the run may be - for standard output. Headless, with no\n"
         "output named, the last screen is printed in ANSI colours. A run with an\n"
         "--expect option is a check: it runs headless and prints no screen.\n"
         "Exit code: 0 when the batch file ran to its end (and every --expect holds),\n"
         "1 when an --expect does not hold (the differences on standard error), 3 when\n"
         "the run was stopped (keys ran out, the line limit, a program the model could\n"
         "not go on with), 2 for a command line that cannot run, 130 after Ctrl-C.\n";
}

// Fills `o` and gives "" or the reason the line is refused. Options come first; ReadOptions leaves
// in `i` the index of the first word after them. For --headless T.BAT A /B that is 1, so the batch
// file is T.BAT and its parameters are A and /B.
std::string ParseOptions(const std::vector<std::string>& args, Options& o) {
  size_t i = 0;
  std::string why = harness::ReadOptions(args, Rows(o), o.help, i);
  // Leaves before the batch file is taken, and with o.help set the caller prints the usage
  // whatever the reason says.
  if (!why.empty() || o.help) return why;
  // No word left is no error: o.batch stays empty, which the runner takes as a request for the
  // shell's prompt.
  if (i >= args.size()) return "";
  o.batch = args[i];
  // Everything after the batch file's name belongs to it, even words that look like options: in
  // T.BAT --headless the batch file gets --headless as its first parameter and the run stays live.
  o.parameters.assign(args.begin() + long(i) + 1, args.end());
  return "";
}

}  // namespace batch
