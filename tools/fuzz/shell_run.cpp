/*
 * Runs a scenario's batch file, or its prompt session, through the batch shell and judges the
 * outcome. RunShellScenarioWith writes the batch bytes to a private host folder, builds the start
 * state with that folder copied to C:, sets the time and line limits, and runs the shell.
 * Afterwards it compares the host folder and the master environment with what they were before.
 * The host folder is shared by the runs of a process, so each run empties it first.
 */
#include "tools/fuzz/shell_run.h"

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/sim/sim_env_block.h"
#include "platform/sim/sim_pc.h"
#include "tools/batch/host_folder.h"
#include "tools/batch/shell.h"
#include "tools/fuzz/start_state.h"
#include "tools/harness/terminal.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

constexpr char kBatchName[] = "FUZZ.BAT";
// Real time past which a run counts as one the limits did not stop: far
// above what kShellLines lines of the slowest commands take under the
// sanitizers, below the fuzzer's own timeout.
constexpr int kRealSeconds = 8;

// The process's own host folder, made on first use and removed at exit.
const std::string& HostFolder() {
  // The handler for atexit can capture nothing, hence the static `removed`. It is built before
  // atexit is called, so it is destroyed only after the handler has run.
  static std::string folder = [] {
    std::string pattern = (fs::temp_directory_path() / "tlvfuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder in " + pattern);
    static std::string removed = pattern;
    atexit([] {
      std::error_code ec;
      fs::remove_all(removed, ec);
    });
    return pattern;
  }();
  return folder;
}

// The same bytes are written to the host folder and compared with it after the run.
std::string BatchBytes(const Scenario& s) {
  std::string bytes;
  for (const Record& r : s.records) {
    if (r.tag == kBatchLine) bytes += r.text + "\r\n";
    if (r.tag == kBatchBytes) bytes += r.text;
  }
  return bytes;
}

// What the host folder holds that is not the batch file as written.
std::string HostChange(const std::string& folder, const std::string& bytes) {
  std::error_code ec;
  // A folder is visited before its contents, so a FUZZ.BAT inside a new folder does not hide that
  // folder.
  for (const auto& e : fs::recursive_directory_iterator(folder, ec)) {
    std::string name = e.path().filename().string();
    if (name != kBatchName || !e.is_regular_file()) return "the host folder gained " + name;
  }
  if (ec) return "the host folder cannot be read: " + ec.message();
  std::ifstream in(fs::path(folder) / kBatchName, std::ios::binary);
  if (!in) return std::string("the host folder lost ") + kBatchName;
  std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return now == bytes ? "" : std::string("the host's ") + kBatchName + " changed";
}

std::vector<uint8_t> MasterBytes(const sim::SimPc& pc) {
  std::vector<uint8_t> out;
  for (uint32_t i = 0; i < pc.FoundEnvBytes(); ++i) out.push_back(pc.Peek(pc.FoundEnvSeg(), uint16_t(i)));
  return out;
}

// An `end` still at 0 after Parse counts as a list without an end.
bool Parses(const std::vector<uint8_t>& block) {
  size_t end = 0;
  sim::EnvBlock::Parse(block, &end);
  return end != 0;
}

}  // namespace

Verdict RunShellScenario(const Scenario& s) { return RunShellScenarioWith(s, nullptr); }

Verdict RunShellScenarioWith(const Scenario& s,
                             const std::function<void(sim::SimPc&, const std::string& hostFolder)>& after) {
  Verdict v;
  bool prompt = false;
  std::vector<std::string> parameters;
  for (const Record& r : s.records) {
    if (r.tag == kPrompt) prompt = true;
    if (r.tag == kParam) parameters.push_back(r.text);
  }
  v.command = prompt ? "tlvbatch at its prompt" : std::string("tlvbatch ") + kBatchName;
  const std::string& folder = HostFolder();
  std::string bytes = BatchBytes(s);
  {
    // What an earlier run's fault left there goes first.
    std::error_code ec;
    // Without this, leftovers would be copied to C: and reported again as a fault of this run.
    for (const auto& e : fs::directory_iterator(folder, ec)) fs::remove_all(e.path(), ec);
    // The block around this closes the stream, so the file is complete on disk before
    // CopyHostFolder reads it.
    std::ofstream out(fs::path(folder) / kBatchName, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write the batch file in " + folder);
  }
  batch::HostCopy copy;
  std::string why;
  StartState st;
  try {
    st = BuildStartState(s, [&](sim::SimPc& pc) {
      if (!batch::CopyHostFolder(pc.Fs(), 'C', folder, batch::kDefaultMaxMiB, copy, why)) {
        // Not an invalid_argument, so a failed copy leaves this function as an error and is not
        // taken for an unusable start state.
        throw std::runtime_error(why);
      }
      pc.Fs().SetCurrentDrive('C');
    });
  } catch (const std::invalid_argument&) {
    v.usable = false;
    return v;
  }
  sim::SimPc& pc = *st.pc;
  pc.limits.pollUs = uint64_t(kPollLimitMs) * 1000;
  // The script's own time is added, so a long script does not use up the program's share: a script
  // of 500 ms gives 60500 ms plus the poll limit, here in microseconds.
  pc.limits.runUs = (uint64_t(kShellProgramMs) + st.scriptMs + kPollLimitMs) * 1000;
  // Taken before the shell runs, because a scenario can give a master block that does not parse to
  // begin with; that alone is no fault.
  std::vector<uint8_t> before = MasterBytes(pc);
  batch::Limits limits;
  limits.maxLines = kShellLines;
  batch::Shell shell(pc, limits);
  // What tlvbatch would put on standard error, taken as it would be.
  shell.onNote = [](const std::string&) {};
  shell.ReadBatchFilesAs(helpers::Encoding::kAuto, [](const std::string&) {});
  auto start = std::chrono::steady_clock::now();
  batch::Outcome outcome = prompt ? shell.Interactive() : shell.Run("FUZZ", parameters);
  // Whole seconds, rounded down: 7.9 s counts as 7 and passes, 8 s is a fault.
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
  // Runs after the clock is read, so its own time does not count, and before the screen is taken.
  if (after) after(pc, folder);
  v.screen = harness::ScreenText(pc);
  v.stopped = outcome.stopped;
  std::string& fault = v.fault;
  // One fault is reported at most, the time first, then the host folder, then the environment. A
  // run stopped by a limit is no fault in itself; it only fills v.stopped.
  if (seconds >= kRealSeconds) {
    fault = "the run took " + std::to_string(seconds) + " s of real time: the limits did not stop it (" +
            (outcome.stopped.empty() ? std::string("it ended") : outcome.stopped) + ")";
  } else {
    fault = HostChange(folder, bytes);
  }
  if (fault.empty() && Parses(before) && !Parses(MasterBytes(pc))) {
    fault = "the master environment no longer parses: its list has no end";
  }
  return v;
}

}  // namespace fuzz
