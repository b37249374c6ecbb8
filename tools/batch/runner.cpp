/*
 * Carries one tlvbatch run from its command line to its exit code. The options are parsed and
 * checked first, then a PC is set up with the batch file's folder copied in as drive C:, and the
 * shell runs the file or its own prompt on it. Keys come from a live terminal or from the parsed
 * key list, through a callback the PC calls when it waits. Afterwards the screen, the environment
 * and the drive are read from the same PC, written where the options say and compared with what
 * was expected.
 */
#include "tools/batch/runner.h"

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <iomanip>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "platform/sim/sim_env_block.h"
#include "platform/sim/sim_fs.h"
#include "platform/sim/sim_pc.h"
#include "tools/batch/host_folder.h"
#include "tools/batch/key_script.h"
#include "tools/batch/live_terminal.h"
#include "tools/batch/runner_options.h"
#include "tools/batch/save_drive.h"
#include "tools/batch/shell.h"
#include "tools/harness/run_files.h"
#include "tools/harness/screen_png.h"
#include "tools/harness/snapshot_io.h"
#include "tools/harness/terminal.h"

namespace batch {

namespace {

// The exit codes besides 0. Usage() spells out the same numbers for the scripts that call
// tlvbatch, so a change here needs one there.
constexpr int kExpectationFailed = 1;
constexpr int kRefused = 2;
constexpr int kStopped = 3;

// Character and attribute byte of every cell, row after row.
std::string Cells(const sim::SimPc& pc) {
  // A screen of 80 by 25 cells gives 4000 bytes, two for each cell.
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
  // Held as a string so that the snapshot can stand in the same table of outputs as the texts.
  std::vector<uint8_t> bytes = harness::TakeSnapshot(pc);
  return std::string(bytes.begin(), bytes.end());
}

// The folder and name parts of a host path.
void SplitPath(const std::string& path, std::string& folder, std::string& name) {
  size_t slash = path.find_last_of('/');
  // "/A.BAT" gives "/" and "A.BAT", where cutting at the slash would leave an empty folder;
  // "sub/A.BAT" gives "sub" and "A.BAT"; a bare "A.BAT" gives "." as its folder.
  folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// The PC as the options ask; throws std::invalid_argument for what it
// cannot hold.
std::unique_ptr<sim::SimPc> SetUp(const Options& o, bool live) {
  auto pc = std::make_unique<sim::SimPc>(o.adapter);
  int year = o.year, month = o.month, day = o.day, hours = o.hours, minutes = o.minutes, seconds = o.seconds;
  // A live run starts from the host's local clock, but date and time are replaced separately: with
  // only --date given, the PC has that date and the host's present time. Headless keeps the
  // options' fixed defaults, so runs can be repeated.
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
  // PATH leads to the tools drive, as DOSBox's does to its Z:.
  dos.masterVars = {"COMSPEC=C:\\COMMAND.COM", "PATH=Z:\\"};
  // These come after the two defaults, so --set PATH=C:\BIN takes the place of the PATH above. The
  // name ends at the first '=': "a=b=c" sets A to "b=c". ParseOptions has already refused a word
  // without '=' or without a name.
  for (const std::string& s : o.sets) {
    std::string name = s.substr(0, s.find('='));
    for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
    sim::EnvBlock env(dos.masterVars);
    env.Set(name, s.substr(s.find('=') + 1));
    dos.masterVars = env.Strings();
  }
  dos.masterBytes = uint16_t(o.envBytes);
  pc->SetupDos(dos);
  return pc;
}

// Why the path named as the batch file is none: a folder, or nothing
// there (with a word on the likely slip); empty when it is a file.
std::string BatchFileProblem(const std::string& path) {
  namespace fs = std::filesystem;
  // With ec the file checks answer false instead of throwing, so a path that cannot be examined
  // still ends in one of the messages below.
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    std::string first;  // the first batch file in name order, as a hint
    for (const auto& e : fs::directory_iterator(path, ec)) {
      std::string n = e.path().filename().string();
      bool bat = n.size() > 4 && (n.substr(n.size() - 4) == ".BAT" || n.substr(n.size() - 4) == ".bat");
      // The directory iterator gives entries in no set order; keeping the smallest name makes the
      // hint the same each time.
      if (bat && (first.empty() || n < first)) first = n;
    }
    std::string hint = first.empty() ? "" : ", such as " + (fs::path(path) / first).string();
    return path + " is a folder, not a batch file: name the batch file in it" + hint;
  }
  // Being a regular file is not enough: opening it here finds a missing read permission before the
  // run starts.
  if (fs::is_regular_file(path, ec)) return std::ifstream(path) ? "" : "cannot read the batch file " + path;
  if (fs::exists(path, ec)) return path + " is not a batch file (neither a file nor a folder)";
  // Host names may differ by case alone, so both spellings are tried: for "T" first "T.BAT", then
  // "T.bat".
  for (const char* ext : {".BAT", ".bat"}) {
    if (fs::is_regular_file(path + ext, ec)) return "no batch file " + path + " (did you mean " + path + ext + "?)";
  }
  return "no batch file " + path + ": there is no such file";
}

}  // namespace

int RunTlvbatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options o;
  std::string why = ParseOptions(args, o);
  if (o.help) {
    out << Usage();
    return 0;
  }
  auto refuse = [&](const std::string& reason) {
    err << "tlvbatch: " << reason << "\n(tlvbatch --help lists the options)\n";
    return kRefused;
  };
  if (!why.empty()) return refuse(why);
  // A check runs headless: it is for CI, where there is no terminal.
  bool live = !o.headless && !o.expect.Any();

  KeyScript keys;
  std::string keyText = o.keys;
  if (!o.keysFile.empty()) {
    std::string bytes;
    if (!harness::ReadHostFile(o.keysFile, bytes)) return refuse("cannot read " + o.keysFile);
    // The blank keeps the last key of --keys apart from the first one in the file; both sources
    // make one list, the file's keys last.
    keyText += " " + bytes;
  }
  if (!keys.Parse(keyText, why)) return refuse("--keys: " + why);
  // Comes before the batch file is looked at and before the test for --headless, so a key list can
  // be printed with neither.
  if (o.printKeys) {
    std::vector<uint16_t> words;
    if (!keys.Words(words)) return refuse("--print-keys: the list holds a wait, a mouse action or Ctrl-Break");
    for (uint16_t w : words) out << std::hex << std::uppercase << std::setw(4) << std::setfill('0') << w << "\n";
    return 0;
  }
  if (live && !keys.Empty()) return refuse("--keys and --keys-file go with --headless");
  harness::Font font;
  // Loaded before the run, though used only after it, so that a bad font is refused before the
  // batch file has done any work.
  if (!o.png.empty() && !harness::LoadFont(o.font, font, why)) return refuse(why);

  std::string folder = ".", name;
  bool interactive = o.batch.empty();
  if (!interactive) {
    SplitPath(o.batch, folder, name);
    why = BatchFileProblem(o.batch);
    if (!why.empty()) return refuse(why);
    if (!IsDosName(name)) return refuse(name + " is no DOS name (up to eight characters, a dot and three more)");
  }
  // Asked before the run for the same reason as the font: a target that cannot be used should not
  // cost a whole run.
  if (!o.saveDrive.empty() && !(why = SaveTargetProblem(o.saveDrive)).empty()) return refuse(why);
  HostCopy copy;
  std::unique_ptr<sim::SimPc> pc;
  try {
    pc = SetUp(o, live);
    if (!CopyHostFolder(pc->Fs(), 'C', folder, o.maxDriveMiB, copy, why)) return refuse(why);
    pc->Fs().SetCurrentDrive('C');
    for (const auto& [letter, dir] : o.drives) pc->Fs().MapHostDirectory(letter, dir);
  } catch (const std::exception& e) {
    return refuse(e.what());
  }

  Limits limits;
  limits.maxLines = o.maxLines;
  Shell shell(*pc, limits);
  // On a terminal the runner's notes wait for the end of the run: printed
  // over the live picture they would stay in it.
  std::string notes;
  auto note = [&](const std::string& line) {
    if (live) {
      notes += "tlvbatch: " + line + "\n";
    } else {
      err << "tlvbatch: " << line << "\n";
    }
  };
  shell.onNote = note;
  shell.ReadBatchFilesAs(o.encoding, note);
  // Declared after the PC and the shell it is attached to, so it is destroyed before them, on an
  // early return too.
  LiveTerminal terminal;
  int waits = 0;
  if (live) {
    // At the shell's own prompt Ctrl-C is DOS's, which drops the line.
    if (!terminal.Open(!o.noMouse, interactive, why)) return refuse(why);
    terminal.Attach(*pc, shell);
    terminal.Draw(*pc, true);
  } else {
    // Called when the PC waits for a key. False means the list has run out, which ends the run as
    // stopped. The screen is printed before the key is handed over, so it shows what the key
    // answers; KeyRead then tells the shell, whose line limit counts lines without a key.
    pc->onKeyWanted = [&](sim::SimPc& p) {
      if (keys.Empty()) return false;
      if (o.screens) out << "--- screen " << ++waits << ", the PC waits for a key\n" << harness::RenderAnsi(p);
      keys.HandNext(p);
      shell.KeyRead();
      return true;
    };
  }
  Outcome outcome = interactive ? shell.Interactive() : shell.Run(name, o.parameters);
  if (live) {
    terminal.Draw(*pc);
    terminal.Close(!outcome.stopped.empty());
    err << notes;
  }

  // --post and --result are left out: with those alone the last screen is still printed. A check
  // counts as named, which keeps its output to the differences.
  bool named = !o.text.empty() || !o.ansi.empty() || !o.png.empty() || !o.cells.empty() || !o.envOut.empty() ||
               o.expect.Any();
  if (!live && o.screens) out << "--- the last screen\n";
  if (!live && !named) out << harness::RenderAnsi(*pc) << std::flush;
  // Each row pairs a path with its contents, and an empty path means not asked for. The paths are
  // references into the options, which outlive the table.
  const std::pair<const std::string&, std::string> files[] = {
      {o.text, o.text.empty() ? "" : harness::ScreenText(*pc)},
      {o.ansi, o.ansi.empty() ? "" : harness::RenderAnsi(*pc)},
      {o.cells, Cells(*pc)},
      {o.post, o.post.empty() ? "" : Snapshot(*pc)},
      {o.envOut, harness::EnvText(pc->MasterVars())},
      {o.result, harness::ResultText(outcome.errorLevel, outcome.stopped)},
  };
  for (const auto& [path, bytes] : files) {
    if (!path.empty() && !harness::WriteOutput(path, bytes, out)) return refuse("cannot write " + path);
  }
  if (!o.png.empty()) {
    int width, height;
    std::vector<uint8_t> rgb = harness::ScreenPixels(*pc, font, true, width, height);
    if (!harness::WritePng(o.png, rgb, width, height, why)) return refuse(why);
  }
  // What the run left on drive C:, kept whichever way it ended.
  if (o.write && !WriteBack(pc->Fs(), 'C', copy, why)) return refuse(why);
  if (!o.saveDrive.empty() && !SaveDrive(pc->Fs(), 'C', o.saveDrive, why)) return refuse(why);
  // Compared only after the outputs are written, so a check that fails still leaves its files to
  // look at.
  std::string differences = Differences(o.expect, *pc, outcome.errorLevel);
  if (!differences.empty()) err << "tlvbatch: " << o.batch << " does not end as expected:\n" << differences;
  // A stop outranks a failed check: the differences are already printed, but the exit code is 3,
  // not 1.
  if (!outcome.stopped.empty()) {
    err << "tlvbatch: " << outcome.stopped << "\n";
    return kStopped;
  }
  return differences.empty() ? 0 : kExpectationFailed;
}

}  // namespace batch
