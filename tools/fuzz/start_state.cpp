/*
 * Turns a fuzz scenario into a simulated PC with its input script queued. One pass over the
 * records applies machine and drive settings as they come, gathers DOS settings in a DosSetup and
 * sets input events aside. DOS is then set up once from the gathered whole, and the events are
 * queued last at running times. Many raw numbers are folded into range by a modulo or a clamp, so
 * arbitrary input still gives a usable machine.
 */
#include "tools/fuzz/start_state.h"

#include <stdexcept>
#include <vector>

#include "platform/pc.h"
#include "platform/sim/sim_fs.h"
#include "tools/harness/option_words.h"

namespace fuzz {

namespace {

constexpr size_t kSecondShellBytes = 1024;  // what COMMAND /C gives its copy
constexpr size_t kProgramEnvBytes = 30000;  // below what DOS keeps, with room for the name behind

// Bytes that strings take in an environment block, its closing zero counted.
size_t EnvBytes(const std::vector<std::string>& vars) {
  // An empty block still takes two zero bytes, so no strings count 2, while the single string
  // "A=B" counts 1 + 3 + 1 = 5.
  size_t n = vars.empty() ? 2 : 1;
  for (const std::string& v : vars) n += v.size() + 1;
  return n;
}

// Strings go from the end, so the earliest ones survive. The empty check comes first and ends the
// loop even for a limit below 2.
void TrimTo(std::vector<std::string>& vars, size_t bytes) {
  while (!vars.empty() && EnvBytes(vars) > bytes) vars.pop_back();
}

int Rows(const Scenario& s, sim::Adapter a) {
  static const int kRows[] = {25, 43, 50};
  int rows = kRows[s.rows % 3];
  // A row count the adapter cannot show falls back to 25: s.rows = 2 asks for 50, which a VGA gets
  // and an EGA does not.
  bool fits = rows == 25 || (rows == 43 && (a == sim::Adapter::Vga || a == sim::Adapter::Ega)) ||
              (rows == 50 && a == sim::Adapter::Vga);
  return fits ? rows : 25;
}

}  // namespace

StartState BuildStartState(const Scenario& s, const std::function<void(sim::SimPc&)>& drives) {
  // The order of kAdapterNames gives the scenario's number its meaning, so reordering that table
  // changes what existing inputs start from.
  sim::Adapter adapter = harness::kAdapterNames[s.adapter % 4].adapter;
  StartState st;
  st.pc = std::make_unique<sim::SimPc>(adapter, Rows(s, adapter));
  sim::SimPc& pc = *st.pc;
  if (drives) drives(pc);
  sim::DosSetup dos;
  // dosGiven decides whether SetupDos is called at all; masterGiven tells whether a kMasterVar
  // record has already replaced the default strings.
  bool dosGiven = false, masterGiven = false;
  if (IsShellRun(s)) {
    // The shell's master block as tlvbatch sets it up, PATH leading to
    // the tools drive.
    dos.masterVars = {"COMSPEC=C:\\COMMAND.COM", "PATH=Z:\\"};
    dosGiven = true;
  }
  std::vector<const Record*> events;
  // The record of the last file the model accepted, which kFileData records add their bytes to. It
  // points into s.records, as the events do, so the scenario must stay unchanged until this
  // function returns.
  const Record* lastFile = nullptr;
  for (const Record& r : s.records) {
    char letter = char('A' + r.v[0] % 26);
    // Stays true for a record that the first switch handles. Its default case clears it, and that
    // sends the record on to the second switch.
    bool dosRecord = true;
    switch (r.tag) {
      case kMode:
        pc.SetMode(uint8_t(r.v[0]));
        break;
      case kCursor:
        // The limits are those of the mode in force now, so a kMode record before this one can
        // change where the same numbers land.
        pc.SetCursor(int(r.v[0]) % pc.Columns(), int(r.v[1]) % pc.Rows());
        break;
      case kShape:
        pc.SetCursorShape(uint8_t(r.v[0]), uint8_t(r.v[1]));
        break;
      case kFill:
        pc.FillScreen(uint8_t(r.v[0]), uint8_t(r.v[1]));
        break;
      case kKbdFlags:
        pc.SetKbdFlags(uint8_t(r.v[0]));
        break;
      case kOldKeyboard:
        pc.SetExtendedKeyboard(false);
        break;
      case kNoMouse:
        pc.SetMouseDriver(false);
        break;
      case kDate: {
        int year = 1980 + int(r.v[0] % 120), month = 1 + int(r.v[1] % 12), day = 1 + int(r.v[2] % 31);
        while (!sim::IsDosDate(year, month, day)) --day;
        pc.SetDate(year, month, day);
        break;
      }
      case kTime:
        pc.SetTime(int(r.v[0] % 24), int(r.v[1] % 60), int(r.v[2] % 60));
        break;
      case kPrinterStatus:
        pc.printerStatus = uint8_t(r.v[0]);
        break;
      case kLpt1Port:
        pc.PokeW(bda::kSeg, bda::kLpt1Port, uint16_t(r.v[0]));
        break;
      case kDosBreakOn:
        pc.dosBreakChecking = true;
        break;
      case kEgaFontRows:
        pc.egaFontInfoFollowsRows = true;
        break;
      case kDrive:
      case kNoDrive:
      case kReady:
      case kCurDrive:
      case kFile:
      case kDir:
      case kCwd:
      case kFileData:
        try {
          sim::SimFs& fs = pc.Fs();
          if (r.tag == kDrive) fs.AddDrive(letter, r.v[1] % 2 == 0);
          if (r.tag == kNoDrive) fs.RemoveDrive(letter);
          if (r.tag == kReady) fs.SetReady(letter, r.v[1] % 2 == 0);
          if (r.tag == kCurDrive) fs.SetCurrentDrive(letter);
          if (r.tag == kFile) {
            fs.AddFile(r.text, r.v[0], uint8_t(r.v[1]));
            // Reached when AddFile did not throw, so a refused file leaves the earlier one in
            // place.
            lastFile = &r;
          }
          if (r.tag == kFileData && lastFile != nullptr) {
            fs.AddFileBytes(lastFile->text, r.text, uint8_t(lastFile->v[1]));
          }
          if (r.tag == kDir) fs.AddDirectory(r.text, uint8_t(r.v[0] | attr::kDirectory));
          if (r.tag == kCwd) fs.SetCurrentDirectory(letter, r.text);
        } catch (const std::invalid_argument&) {
        }
        break;
      case kKey:
      case kType:
      case kBreak:
      case kMouseTo:
      case kMouseBy:
      case kButton:
        events.push_back(&r);
        break;
      default:
        dosRecord = false;
        break;
    }
    if (dosRecord) continue;
    dosGiven = true;
    switch (r.tag) {
      case kMasterVar:
        // The first variable record drops the shell run's default strings as a whole; later ones
        // add to the scenario's own list.
        if (!masterGiven) dos.masterVars.clear();
        masterGiven = true;
        dos.masterVars.push_back(r.text);
        break;
      case kMasterBytes:
        dos.masterBytes = uint16_t(r.v[0]);
        break;
      case kMasterBlock:
        dos.masterBlock.assign(r.text.begin(), r.text.end());
        if (dos.masterBlock.size() > sim::kMaxEnvBytes) dos.masterBlock.resize(sim::kMaxEnvBytes);
        break;
      case kVersion:
        dos.versionMajor = uint8_t(r.v[0]);
        dos.versionMinor = uint8_t(r.v[1]);
        break;
      case kEnvFieldZero:
        dos.envFieldZero = true;
        break;
      case kEnvFieldDecoy:
        dos.envFieldDecoy = true;
        break;
      case kOwnerMismatch:
        dos.ownerMismatch = true;
        break;
      case kNoSelfParent:
        dos.noSelfParent = true;
        break;
      case kSecondShell:
        dos.secondShell = true;
        break;
      case kSecondVar:
        dos.secondShellVars.push_back(r.text);
        break;
      case kProgramVar:
        dos.programVars.push_back(r.text);
        dos.programEnvGiven = true;
        break;
      case kProgramEnv:
        // Marks the environment as given without adding a string, so a scenario can ask for an
        // empty one.
        dos.programEnvGiven = true;
        break;
      default:
        break;
    }
  }
  if (dosGiven) {
    // A block too small for its strings is made just big enough: full.
    TrimTo(dos.masterVars, sim::kMaxEnvBytes);
    // Measured after the trimming, so need is at most sim::kMaxEnvBytes and raising masterBytes to
    // it cannot pass the limit set just below.
    size_t need = EnvBytes(dos.masterVars);
    if (dos.masterBytes > sim::kMaxEnvBytes) dos.masterBytes = sim::kMaxEnvBytes;
    if (dos.masterBytes < need) dos.masterBytes = uint16_t(need);
    TrimTo(dos.secondShellVars, kSecondShellBytes);
    TrimTo(dos.programVars, kProgramEnvBytes);
    pc.SetupDos(dos);
  }
  // The script starts once the clock is set: its times count from the start.
  uint64_t at = 0;
  // Adds a capped gap to the running time and gives the sum in microseconds: gaps of 200 and 5000
  // ms give 200000 and then 1200000. It changes `at`, so it must be called once an event, in
  // script order.
  auto delay = [&](uint32_t ms) {
    at += ms < kMaxEventGapMs ? ms : kMaxEventGapMs;
    return at * 1000;
  };
  for (const Record* e : events) {
    const Record& r = *e;
    switch (r.tag) {
      case kKey:
        pc.PushKey(uint16_t(r.v[0]), delay(r.v[1]));
        break;
      case kType: {
        // One delay for the whole text, so its characters all arrive at the same moment. The
        // loop's unsigned char keeps bytes above 127 from turning into negative key words.
        uint64_t us = delay(r.v[0]);
        for (unsigned char c : r.text) pc.PushKey(c, us);
        break;
      }
      case kBreak:
        pc.PushCtrlBreak(delay(r.v[0]));
        break;
      case kMouseTo:
        pc.MouseTo(int(r.v[0]), int(r.v[1]), delay(r.v[2]));
        break;
      case kMouseBy:
        // The low byte is read as signed, so 255 moves by -1.
        pc.MouseBy(int(int8_t(r.v[0])), int(int8_t(r.v[1])), delay(r.v[2]));
        break;
      // Only kButton is left here, as the pass above collects no other tag without a case of its
      // own.
      default:
        pc.MouseButton(int(r.v[0] % 2), r.v[1] % 2 != 0, delay(r.v[2]));
        break;
    }
  }
  st.scriptMs = at;
  return st;
}

}  // namespace fuzz
