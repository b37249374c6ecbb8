/*
 * Carries one run from the command line to the exit code: it parses the options, prepares a
 * simulated PC, runs the program on it and writes what was asked for. Set-up failures travel as
 * exceptions, which RunTlvrun turns into a message and exit code 2. The output is written before a
 * stopped run is reported, so the screen and files can be had from such a run too.
 */
#include "tools/tlvrun/tlvrun.h"

#include <stdint.h>

#include <exception>
#include <memory>
#include <stdexcept>

#include "platform/sim/sim_fs.h"
#include "platform/sim/sim_pc.h"
#include "tools/harness/programs.h"
#include "tools/harness/run_files.h"
#include "tools/harness/snapshot_io.h"
#include "tools/harness/terminal.h"
#include "tools/tlvrun/options.h"

namespace tlvrun {

namespace {

constexpr int kRefused = 2;
constexpr int kModelStopped = 254;

int Refuse(std::ostream& err, const std::string& why) {
  err << "tlvrun: " << why << "\n(tlvrun --help lists the options)\n";
  return kRefused;
}

// Throws for a file it cannot read, so that the set-up ends there and the reason reaches the user
// through RunTlvrun.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::string bytes;
  if (!harness::ReadHostFile(path, bytes)) throw std::invalid_argument("cannot read " + path);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The strings of an --env file, one a line. A blank line is skipped: an
// empty string would end the block there and hide the lines after it.
std::vector<std::string> ReadVars(const std::string& path) {
  std::vector<std::string> vars;
  std::string line;
  for (uint8_t b : ReadFile(path)) {
    if (b == '\n') {
      if (!line.empty()) vars.push_back(line);
      // Cleared for blank lines as well. "A=1", a blank line and "B=2" give two strings, with CR
      // LF or plain LF line ends.
      line.clear();
    } else if (b != '\r') {
      line += char(b);
    }
  }
  // The last line counts even without a line end.
  if (!line.empty()) vars.push_back(line);
  return vars;
}

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// Runs one step of the set-up; what the model refuses comes back with the
// option that asked for it in front.
template <typename Step>
void Asking(const std::string& option, Step step) {
  try {
    step();
  } catch (const std::exception& e) {
    // Whatever type the step threw, the caller sees an invalid_argument whose text starts with the
    // option.
    throw std::invalid_argument(option + ": " + e.what());
  }
}

// Everything the options ask of the model before the run; what the model
// cannot hold throws.
std::unique_ptr<sim::SimPc> SetUp(const Options& o) {
  std::unique_ptr<sim::SimPc> made;
  Asking("--rows " + std::to_string(o.rows), [&] { made = std::make_unique<sim::SimPc>(o.adapter, o.rows); });
  sim::SimPc& pc = *made;
  Asking("--date", [&] { pc.SetDate(o.year, o.month, o.day); });
  Asking("--time", [&] { pc.SetTime(o.hours, o.minutes, o.seconds); });
  // With none of these options given, SetupDos is not called and the model keeps the DOS set-up it
  // was made with.
  if (!o.env.empty() || o.envBytes != 0 || !o.envBlock.empty() || o.secondShell) {
    sim::DosSetup dos;
    if (!o.env.empty()) dos.masterVars = ReadVars(o.env);
    // The option's range, 1 to 32768, fits in 16 bits; 0 stands for not given.
    if (o.envBytes != 0) dos.masterBytes = uint16_t(o.envBytes);
    if (!o.envBlock.empty()) {
      dos.masterBlock = ReadFile(o.envBlock);
      if (dos.masterBlock.empty()) throw std::invalid_argument("--env-block " + o.envBlock + ": the file is empty");
    }
    dos.secondShell = o.secondShell;
    Asking("master environment", [&] { pc.SetupDos(dos); });
  }
  for (const auto& [letter, dir] : o.drives) {
    Asking("--drive " + std::string(1, letter) + "=" + dir, [&] { pc.Fs().MapHostDirectory(letter, dir); });
  }
  if (!o.cwd.empty()) Asking("--cwd " + o.cwd, [&] { pc.Fs().SetCurrentDirectory('C', o.cwd); });
  if (!o.pre.empty()) {
    std::vector<uint8_t> snapshot = ReadFile(o.pre);
    Asking("--pre " + o.pre, [&] { harness::LoadSnapshot(pc, snapshot); });
  }
  // Comes after the snapshot is loaded, so --cursor has the last word on the position and is
  // checked against the screen as it then stands.
  if (o.cursorGiven) {
    if (o.cursorColumn > pc.Columns() || o.cursorRow > pc.Rows()) {
      throw std::invalid_argument("--cursor " + std::to_string(o.cursorColumn) + "," + std::to_string(o.cursorRow) +
                                  ": off the screen of " + std::to_string(pc.Columns()) + " columns and " +
                                  std::to_string(pc.Rows()) + " rows");
    }
    // The option counts from 1 and SetCursor from 0: "1,25" becomes column 0, row 24.
    pc.SetCursor(o.cursorColumn - 1, o.cursorRow - 1);
  }
  // The order matters: the --keys words are queued ahead of the --type text.
  for (uint16_t k : o.keys) pc.PushKey(k);
  pc.PushText(o.typed);
  // Each step's time is relative to the one before, while the model is given a running total in
  // microseconds. Steps of 1500, 1000 and 300 ms come at 1500000, 2500000 and 2800000.
  uint64_t atUs = 0;
  for (const MouseStep& m : o.mouse) {
    // Widened before multiplying, as a large ms times 1000 would overflow an int.
    atUs += uint64_t(m.ms) * 1000;
    if (m.kind == 'b')
      pc.MouseBy(m.a, m.b, atUs);
    else
      pc.MouseButton(m.a, m.kind == 'p', atUs);
  }
  return made;
}

std::string ProgramList() {
  std::string names;
  for (const harness::Program& p : harness::Programs()) names += (names.empty() ? "" : ", ") + std::string(p.name);
  return names;
}

}  // namespace

int RunTlvrun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options o;
  std::string why = ParseOptions(args, o);
  // Help is tested before the reason for refusal, so it is shown and gives 0 even if both are set.
  if (o.help) {
    out << Usage();
    return 0;
  }
  if (!why.empty()) return Refuse(err, why);
  const harness::Program* program = harness::FindProgram(o.program);
  if (program == nullptr) return Refuse(err, "no program " + o.program + " (there are " + ProgramList() + ")");

  std::unique_ptr<sim::SimPc> pc;
  sim::RunResult result;
  try {
    pc = SetUp(o);
  } catch (const std::exception& e) {
    return Refuse(err, e.what());
  }
  try {
    result = pc->Run(program->entry, o.tail);
  } catch (const std::invalid_argument& e) {
    // A tail DOS cannot carry; the run's own end comes back in `result`.
    return Refuse(err, e.what());
  }

  // Naming any output, even "-", turns off the default screen print.
  bool named = !o.text.empty() || !o.ansi.empty() || !o.post.empty() || !o.envOut.empty() ||
               !o.envBlockOut.empty() || !o.result.empty();
  if (!named) out << harness::RenderAnsi(*pc) << std::flush;
  // All contents are made before the first write. The paths are references into o, which outlives
  // the array. Screen texts and the snapshot are made only when asked for; the other three are
  // made regardless and dropped below if their path is empty.
  const std::pair<const std::string&, std::string> files[] = {
      {o.text, o.text.empty() ? "" : harness::ScreenText(*pc)},
      {o.ansi, o.ansi.empty() ? "" : harness::RenderAnsi(*pc)},
      {o.post, o.post.empty() ? "" : Bytes(harness::TakeSnapshot(*pc))},
      {o.envOut, harness::EnvText(pc->MasterVars())},
      {o.envBlockOut, Bytes(pc->MasterBlock())},
      {o.result, harness::ResultText(result.exitCode, result.failure)},
  };
  for (const auto& [path, bytes] : files) {
    // The first failed write ends the run with 2, leaving the later files unwritten and taking
    // precedence over the program's exit code or a model stop.
    if (!path.empty() && !harness::WriteOutput(path, bytes, out)) return Refuse(err, "cannot write " + path);
  }
  // The failure text, not the exit code, marks a stopped run. A program that itself ends with 254
  // gives the same code but no message here.
  if (!result.failure.empty()) {
    err << "tlvrun: " << result.failure << "\n";
    return kModelStopped;
  }
  return result.exitCode;
}

}  // namespace tlvrun
