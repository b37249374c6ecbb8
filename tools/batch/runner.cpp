#include "tools/batch/runner.h"

#include <unistd.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "platform/sim/sim_fs.h"
#include "platform/sim/sim_pc.h"
#include "tools/batch/host_folder.h"
#include "tools/batch/key_script.h"
#include "tools/batch/live_terminal.h"
#include "tools/batch/shell.h"
#include "tools/harness/screen_png.h"
#include "tools/harness/snapshot_io.h"
#include "tools/harness/terminal.h"

namespace batch {

namespace {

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

constexpr int kRefused = 2;
constexpr int kStopped = 3;

struct Options {
  bool help = false, headless = false, screens = false, noMouse = false;
  std::string keys, keysFile, text, ansi, png, cells, post, font = harness::kDefaultFont, env, result;
  std::vector<std::string> sets;
  std::vector<std::pair<char, std::string>> drives;
  int envBytes = 1024;
  bool dateGiven = false, timeGiven = false;
  int year = 2026, month = 12, day = 20, hours = 12, minutes = 0, seconds = 0;
  sim::Adapter adapter = sim::Adapter::Vga;
  long maxLines = 100000;
  std::string batch;
  std::vector<std::string> parameters;
};

bool Number(const std::string& s, long& out) {
  if (s.empty() || s.size() > 9) return false;
  long n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  out = n;
  return true;
}

bool Triple(const std::string& s, char sep, int& a, int& b, int& c) {
  std::vector<long> n;
  size_t from = 0;
  while (true) {
    size_t at = s.find(sep, from);
    long v;
    if (!Number(s.substr(from, at == std::string::npos ? std::string::npos : at - from), v)) return false;
    n.push_back(v);
    if (at == std::string::npos) break;
    from = at + 1;
  }
  if (n.size() != 3) return false;
  a = int(n[0]);
  b = int(n[1]);
  c = int(n[2]);
  return true;
}

std::string Parse(const std::vector<std::string>& args, Options& o) {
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

bool ReadHostFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return true;
}

// Writes to a file, or to `out` for "-"; false when the file cannot be
// written.
bool Emit(const std::string& path, const std::string& bytes, std::ostream& out) {
  if (path == "-") {
    out << bytes << std::flush;
    return true;
  }
  std::ofstream f(path, std::ios::binary);
  f << bytes;
  f.close();
  return bool(f);
}

std::string ScreenText(const sim::SimPc& pc) {
  std::string text;
  for (int r = 0; r < pc.Rows(); ++r) {
    std::string line;
    size_t keep = 0;
    for (int c = 0; c < pc.Columns(); ++c) {
      uint8_t ch = pc.CharAt(c, r);
      line += harness::Cp437ToUtf8(ch);
      if (ch != ' ' && ch != 0) keep = line.size();
    }
    line.resize(keep);
    text += line + "\n";
  }
  return text;
}

// Character and attribute byte of every cell, row after row.
std::string Cells(const sim::SimPc& pc) {
  std::string bytes;
  for (int r = 0; r < pc.Rows(); ++r) {
    for (int c = 0; c < pc.Columns(); ++c) {
      bytes += char(pc.CharAt(c, r));
      bytes += char(pc.AttrAt(c, r));
    }
  }
  return bytes;
}

std::string Snapshot(sim::SimPc& pc) {
  std::vector<uint8_t> bytes = harness::TakeSnapshot(pc);
  return std::string(bytes.begin(), bytes.end());
}

std::string Lines(const std::vector<std::string>& vars) {
  std::string s;
  for (const std::string& v : vars) s += v + "\n";
  return s;
}

// The folder and name parts of a host path.
void SplitPath(const std::string& path, std::string& folder, std::string& name) {
  size_t slash = path.find_last_of('/');
  folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// The PC as the options ask; throws std::invalid_argument for what it
// cannot hold.
std::unique_ptr<sim::SimPc> SetUp(const Options& o, bool live) {
  auto pc = std::make_unique<sim::SimPc>(o.adapter);
  int year = o.year, month = o.month, day = o.day, hours = o.hours, minutes = o.minutes, seconds = o.seconds;
  if (live) {
    std::time_t now = std::time(nullptr);
    std::tm t;
    localtime_r(&now, &t);
    if (!o.dateGiven) {
      year = t.tm_year + 1900;
      month = t.tm_mon + 1;
      day = t.tm_mday;
    }
    if (!o.timeGiven) {
      hours = t.tm_hour;
      minutes = t.tm_min;
      seconds = t.tm_sec;
    }
  }
  pc->SetDate(year, month, day);
  pc->SetTime(hours, minutes, seconds);
  sim::DosSetup dos;
  dos.masterVars = {"COMSPEC=C:\\COMMAND.COM", "PATH=C:\\"};
  for (const std::string& s : o.sets) {
    std::string name = s.substr(0, s.find('='));
    for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
    std::string value = s.substr(s.find('=') + 1);
    for (auto it = dos.masterVars.begin(); it != dos.masterVars.end();) {
      it = it->compare(0, name.size() + 1, name + "=") == 0 ? dos.masterVars.erase(it) : it + 1;
    }
    if (!value.empty()) dos.masterVars.push_back(name + "=" + value);
  }
  dos.masterBytes = uint16_t(o.envBytes);
  pc->SetupDos(dos);
  return pc;
}

}  // namespace

int RunTlvbatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options o;
  std::string why = Parse(args, o);
  if (o.help) {
    out << kUsage;
    return 0;
  }
  auto refuse = [&](const std::string& reason) {
    err << "tlvbatch: " << reason << "\n(tlvbatch --help lists the options)\n";
    return kRefused;
  };
  if (!why.empty()) return refuse(why);
  bool live = !o.headless;

  KeyScript keys;
  std::string keyText = o.keys;
  if (!o.keysFile.empty()) {
    std::string bytes;
    if (!ReadHostFile(o.keysFile, bytes)) return refuse("cannot read " + o.keysFile);
    keyText += " " + bytes;
  }
  if (!keys.Parse(keyText, why)) return refuse("--keys: " + why);
  if (live && !keys.Empty()) return refuse("--keys and --keys-file go with --headless");
  harness::Font font;
  if (!o.png.empty() && !harness::LoadFont(o.font, font, why)) return refuse(why);

  std::string folder, name;
  SplitPath(o.batch, folder, name);
  if (!std::ifstream(o.batch)) return refuse("no batch file " + o.batch);
  if (!IsDosName(name)) return refuse(name + " is no DOS name (up to eight characters, a dot and three more)");
  std::unique_ptr<sim::SimPc> pc;
  try {
    pc = SetUp(o, live);
    if (!CopyHostFolder(pc->Fs(), 'C', folder, why)) return refuse(why);
    pc->Fs().SetCurrentDrive('C');
    for (const auto& [letter, dir] : o.drives) pc->Fs().MapHostDirectory(letter, dir);
  } catch (const std::exception& e) {
    return refuse(e.what());
  }

  Limits limits;
  limits.maxLines = o.maxLines;
  Shell shell(*pc, limits);
  LiveTerminal terminal;
  int waits = 0;
  if (live) {
    if (!terminal.Open(!o.noMouse, why)) return refuse(why);
    terminal.Attach(*pc, shell);
    terminal.Draw(*pc, true);
  } else {
    pc->onKeyWanted = [&](sim::SimPc& p) {
      if (keys.Empty()) return false;
      if (o.screens) out << "--- screen " << ++waits << ", the PC waits for a key\n" << harness::RenderAnsi(p);
      keys.HandNext(p);
      shell.KeyRead();
      return true;
    };
  }
  Outcome outcome = shell.Run(name, o.parameters);
  if (live) {
    terminal.Draw(*pc);
    terminal.Close();
  }

  bool named = !o.text.empty() || !o.ansi.empty() || !o.png.empty() || !o.cells.empty() || !o.env.empty();
  if (!live && o.screens) out << "--- the last screen\n";
  if (!live && !named) out << harness::RenderAnsi(*pc) << std::flush;
  const std::pair<const std::string&, std::string> files[] = {
      {o.text, o.text.empty() ? "" : ScreenText(*pc)},
      {o.ansi, o.ansi.empty() ? "" : harness::RenderAnsi(*pc)},
      {o.cells, Cells(*pc)},
      {o.post, o.post.empty() ? "" : Snapshot(*pc)},
      {o.env, Lines(pc->MasterVars())},
      {o.result, "errorlevel=" + std::to_string(outcome.errorLevel) + "\nstopped=" + outcome.stopped + "\n"},
  };
  for (const auto& [path, bytes] : files) {
    if (!path.empty() && !Emit(path, bytes, out)) return refuse("cannot write " + path);
  }
  if (!o.png.empty()) {
    int width, height;
    std::vector<uint8_t> rgb = harness::ScreenPixels(*pc, font, true, width, height);
    if (!harness::WritePng(o.png, rgb, width, height, why)) return refuse(why);
  }
  if (!outcome.stopped.empty()) {
    err << "tlvbatch: " << outcome.stopped << "\n";
    return kStopped;
  }
  return 0;
}

}  // namespace batch
