#include "tools/batch/runner_options.h"

#include <cctype>

#include "tools/harness/option_words.h"

namespace batch {

const char kUsage[] =
    "usage: tlvbatch [options] FILE.BAT [parameters...]\n"
    "\n"
    "Runs a DOS batch file on the simulated PC with a small command interpreter of\n"
    "its own; TLVSCR, TLVSYS and TLVFILE lines run in-process. The batch file's\n"
    "folder is drive C: and its root the current directory: a copy in memory, so\n"
    "what the programs write there never reaches the host folder.\n"
    "\n"
    "On a terminal the run is live: the PC's screen is drawn as it changes, keys and\n"
    "the mouse reach the PC, waits take their real time, the speaker rings the bell,\n"
    "and Ctrl-C ends the runner. The terminal needs 80 x 25 cells at least.\n"
    "\n"
    "  --headless          run without a terminal, keys from --keys or --keys-file\n"
    "  --keys LIST         keys, each handed over when the PC waits for one:\n"
    "                      Enter Esc Tab Backspace Space Up Down Left Right Home End\n"
    "                      PgUp PgDn Ins Del F1..F12 Ctrl-A..Z Alt-A..Z Ctrl-Break,\n"
    "                      a single character, \"text\", #1C0D (a BIOS word in hex),\n"
    "                      +500 (500 ms pass first), click:C,R rclick:C,R mouse:C,R\n"
    "  --keys-file FILE    the same list read from a file\n"
    "  --screens           print the screen each time a key is handed over\n"
    "  --text FILE         write the last screen as text (- for standard output)\n"
    "  --ansi FILE         write the last screen in ANSI colours\n"
    "  --png FILE          write the last screen as a PNG picture\n"
    "  --cells FILE        write the last screen's cells as video memory holds them\n"
    "  --post FILE         write a snapshot in the real-DOS test helper's format\n"
    "  --font FILE         the PSF font of --png (default: console-data's default8x16)\n"
    "  --env FILE          write the master environment, NAME=value a line\n"
    "  --result FILE       write errorlevel=N and stopped=REASON after the run\n"
    "  --set NAME=VALUE    a variable of the master environment; repeatable\n"
    "  --env-bytes N       the master environment block's size (default 1024)\n"
    "  --drive L=DIR       map a host folder as drive L, read only; repeatable\n"
    "  --date Y-M-D        the PC's date (default: today live, 2026-12-20 headless)\n"
    "  --time H:M:S        the PC's time (default: now live, 12:00:00 headless)\n"
    "  --adapter A         vga (default), ega, cga or mono\n"
    "  --max-lines N       stop after N batch lines without a key (default 100000)\n"
    "  --no-mouse          live: leave the terminal's mouse to the terminal\n"
    "  --help              print this text\n"
    "\n"
    "Headless, with no output named, the last screen is printed in ANSI colours.\n"
    "Exit code: 0 when the batch file ran to its end, 3 when it was stopped (keys\n"
    "ran out, the line limit, a program the model could not go on with), 2 for a\n"
    "command line that cannot run, 130 after Ctrl-C.\n";

namespace {

bool Number(const std::string& s, long& out) { return harness::DecimalWord(s, out); }

using harness::Triple;

}  // namespace

std::string ParseOptions(const std::vector<std::string>& args, Options& o) {
  size_t i = 0;
  for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
    const std::string& opt = args[i];
    if (opt == "--help") {
      o.help = true;
      return "";
    }
    if (opt == "--headless" || opt == "--screens" || opt == "--no-mouse") {
      (opt == "--headless" ? o.headless : opt == "--screens" ? o.screens : o.noMouse) = true;
      continue;
    }
    if (i + 1 >= args.size()) return opt + " needs a value";
    const std::string& v = args[++i];
    long n;
    if (opt == "--keys") {
      o.keys += " " + v;
    } else if (opt == "--keys-file") {
      o.keysFile = v;
    } else if (opt == "--text") {
      o.text = v;
    } else if (opt == "--ansi") {
      o.ansi = v;
    } else if (opt == "--png") {
      o.png = v;
    } else if (opt == "--cells") {
      o.cells = v;
    } else if (opt == "--post") {
      o.post = v;
    } else if (opt == "--font") {
      o.font = v;
    } else if (opt == "--env") {
      o.env = v;
    } else if (opt == "--result") {
      o.result = v;
    } else if (opt == "--set") {
      if (v.find('=') == std::string::npos || v[0] == '=') return "--set " + v + ": wants NAME=VALUE";
      o.sets.push_back(v);
    } else if (opt == "--env-bytes") {
      if (!Number(v, n) || n < 16 || n > sim::kMaxEnvBytes) {
        return "--env-bytes " + v + ": wants 16 to " + std::to_string(sim::kMaxEnvBytes);
      }
      o.envBytes = int(n);
    } else if (opt == "--drive") {
      if (v.size() < 3 || v[1] != '=' || !std::isalpha(static_cast<unsigned char>(v[0]))) {
        return "--drive " + v + ": wants L=DIR, such as D=/tmp/data";
      }
      char letter = char(std::toupper(static_cast<unsigned char>(v[0])));
      if (letter == 'C') return "--drive C=...: drive C: is the batch file's folder";
      o.drives.emplace_back(letter, v.substr(2));
    } else if (opt == "--date") {
      if (!Triple(v, '-', o.year, o.month, o.day)) return "--date " + v + ": wants Y-M-D, such as 2026-12-20";
      o.dateGiven = true;
    } else if (opt == "--time") {
      if (!Triple(v, ':', o.hours, o.minutes, o.seconds)) return "--time " + v + ": wants H:M:S, such as 9:30:00";
      o.timeGiven = true;
    } else if (opt == "--adapter") {
      static const std::pair<const char*, sim::Adapter> kAdapters[] = {{"vga", sim::Adapter::Vga},
                                                                       {"ega", sim::Adapter::Ega},
                                                                       {"cga", sim::Adapter::Cga},
                                                                       {"mono", sim::Adapter::Mono}};
      bool found = false;
      for (const auto& [name, adapter] : kAdapters) {
        if (v == name) {
          o.adapter = adapter;
          found = true;
        }
      }
      if (!found) return "--adapter " + v + ": wants vga, ega, cga or mono";
    } else if (opt == "--max-lines") {
      if (!Number(v, n) || n < 1) return "--max-lines " + v + ": wants a number of lines";
      o.maxLines = n;
    } else {
      return "unknown option " + opt;
    }
  }
  if (i >= args.size()) return "no batch file named";
  o.batch = args[i];
  o.parameters.assign(args.begin() + long(i) + 1, args.end());
  return "";
}

}  // namespace batch
