#include "tools/tlvrun/options.h"

#include <cstdio>

#include "tools/harness/option_words.h"

namespace tlvrun {

const char kUsage[] =
    "usage: tlvrun [options] PROGRAM [words...]\n"
    "\n"
    "Runs TLVSCR or TLVFILE on the simulated PC; the words are its DOS command tail.\n"
    "\n"
    "  --show              print the screen in colour after the run\n"
    "  --show-env          print the master environment after the run\n"
    "  --date Y-M-D        the DOS date, 1980 to 2099 (default 2026-12-20)\n"
    "  --time H:M:S        the time of day (default 12:00:00)\n"
    "  --keys W,W,...      keys as hex words, scan code and character (1C0D = Enter)\n"
    "  --type TEXT         keys as plain characters, after those of --keys\n"
    "  --mouse STEPS       mouse steps, such as \"1500 by 0 4;1000 press 1;300 release 1\":\n"
    "                      milliseconds after the step before, a move in cells or a button\n"
    "  --cursor C,R        cursor column and row, from 1, before the run\n"
    "  --adapter A         vga (default), ega, cga or mono\n"
    "  --rows N            25, 43 (EGA, VGA) or 50 (VGA)\n"
    "  --pre FILE          start from a snapshot taken under DOS\n"
    "  --env FILE          master environment, one NAME=value a line\n"
    "  --env-bytes N       size of the master environment block, 1 to 32768\n"
    "  --env-block FILE    the master environment block's bytes, as dumped under DOS\n"
    "  --env-block-out F   write the master environment block's bytes after the run\n"
    "  --second-shell      run the program under a second shell (COMMAND /C)\n"
    "  --post FILE         write a snapshot after the run\n"
    "  --env-out FILE      write the master environment after the run\n"
    "  --result FILE       write exit=N and failure=... after the run\n"
    "  --drive-dir L=DIR   map a host directory as drive L (read only); repeatable\n"
    "  --cwd DIR           current directory of drive C:, such as \\DATA\n"
    "  --help              print this list\n"
    "\n"
    "The exit code is the program's own, 254 when the model stopped the run,\n"
    "2 for a command line or set-up that cannot run.\n";

namespace {

// A decimal number of at most nine digits, nothing else.
bool Number(const std::string& s, int& out) {
  long n;
  if (!harness::DecimalWord(s, n)) return false;
  out = int(n);
  return true;
}

using harness::Triple;

bool Keys(const std::string& s, std::vector<uint16_t>& keys) { return harness::HexWords(s, keys); }

bool MouseSteps(const std::string& s, std::vector<MouseStep>& steps) {
  size_t from = 0;
  while (from <= s.size()) {
    size_t semi = s.find(';', from);
    std::string step = s.substr(from, semi == std::string::npos ? std::string::npos : semi - from);
    char kind[8] = {};
    MouseStep m{0, 0, 0, 0};
    int n = std::sscanf(step.c_str(), " %d %7s %d %d", &m.ms, kind, &m.a, &m.b);
    std::string k = kind;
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

bool AdapterNamed(const std::string& s, sim::Adapter& out) {
  static const struct {
    const char* name;
    sim::Adapter adapter;
  } kAdapters[] = {
      {"vga", sim::Adapter::Vga}, {"ega", sim::Adapter::Ega}, {"cga", sim::Adapter::Cga}, {"mono", sim::Adapter::Mono}};
  for (const auto& a : kAdapters) {
    if (s == a.name) {
      out = a.adapter;
      return true;
    }
  }
  return false;
}

// Options that are flags, options whose value is kept as given, and the
// options whose value is read below.
const struct {
  const char* name;
  bool Options::*flag;
} kFlags[] = {{"--help", &Options::help},
              {"--show", &Options::show},
              {"--show-env", &Options::showEnv},
              {"--second-shell", &Options::secondShell}};
const struct {
  const char* name;
  std::string Options::*text;
} kTexts[] = {{"--pre", &Options::pre},
              {"--env", &Options::env},
              {"--env-block", &Options::envBlock},
              {"--env-block-out", &Options::envBlockOut},
              {"--post", &Options::post},
              {"--env-out", &Options::envOut},
              {"--result", &Options::resultFile},
              {"--cwd", &Options::cwd},
              {"--type", &Options::typed}};
const char* const kRead[] = {"--date",    "--time", "--keys",      "--cursor",   "--mouse",
                             "--adapter", "--rows", "--env-bytes", "--drive-dir"};

}  // namespace

std::string ParseOptions(const std::vector<std::string>& args, Options& o) {
  size_t i = 0;
  for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
    const std::string& opt = args[i];
    bool Options::*flag = nullptr;
    for (const auto& f : kFlags) flag = opt == f.name ? f.flag : flag;
    if (flag != nullptr) {
      o.*flag = true;
      if (o.help) return "";
      continue;
    }
    std::string Options::*text = nullptr;
    for (const auto& t : kTexts) text = opt == t.name ? t.text : text;
    bool known = text != nullptr;
    for (const char* name : kRead) known = known || opt == name;
    if (!known) return "unknown option " + opt;
    if (i + 1 >= args.size() || args[i + 1].empty()) return opt + " needs a value";
    const std::string& v = args[++i];
    if (text != nullptr) {
      o.*text = v;
    } else if (opt == "--date") {
      if (!Triple(v, '-', o.year, o.month, o.day)) return "--date " + v + ": wants Y-M-D, such as 2026-12-20";
    } else if (opt == "--time") {
      if (!Triple(v, ':', o.hours, o.minutes, o.seconds)) return "--time " + v + ": wants H:M:S, such as 9:30:00";
    } else if (opt == "--keys") {
      o.keys.clear();
      if (!Keys(v, o.keys)) return "--keys " + v + ": wants hex words of one to four digits, such as 1C0D,011B";
    } else if (opt == "--mouse") {
      o.mouse.clear();
      if (!MouseSteps(v, o.mouse)) return "--mouse " + v + ": wants steps such as \"1500 by 0 4;1000 press 1\"";
    } else if (opt == "--cursor") {
      size_t comma = v.find(',');
      if (comma == std::string::npos || !Number(v.substr(0, comma), o.cursorColumn) ||
          !Number(v.substr(comma + 1), o.cursorRow) || o.cursorColumn < 1 || o.cursorRow < 1) {
        return "--cursor " + v + ": wants column and row from 1, such as 1,25";
      }
      o.cursorGiven = true;
    } else if (opt == "--adapter") {
      if (!AdapterNamed(v, o.adapter)) return "--adapter " + v + ": wants vga, ega, cga or mono";
    } else if (opt == "--rows") {
      if (!Number(v, o.rows)) return "--rows " + v + ": wants 25, 43 or 50";
    } else if (opt == "--env-bytes") {
      if (!Number(v, o.envBytes) || o.envBytes < 1 || o.envBytes > sim::kMaxEnvBytes) {
        return "--env-bytes " + v + ": wants 1 to " + std::to_string(sim::kMaxEnvBytes) + " (the most DOS keeps)";
      }
    } else if (opt == "--drive-dir") {
      if (v.size() < 3 || v[1] != '=') return "--drive-dir " + v + ": wants L=DIR, such as C=/tmp/dos";
      o.driveDirs.emplace_back(v[0], v.substr(2));
    }
  }
  if (i >= args.size()) return "no program named";
  o.program = args[i];
  for (size_t k = i + 1; k < args.size(); ++k) o.tail += (k > i + 1 ? " " : "") + args[k];
  return "";
}

}  // namespace tlvrun
