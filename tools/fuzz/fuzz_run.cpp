#include "tools/fuzz/fuzz_run.h"

#include <stdio.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/pc.h"
#include "platform/sim/sim_fs.h"
#include "platform/sim/sim_pc.h"
#include "tools/fuzz/commands.h"
#include "tools/harness/programs.h"

namespace fuzz {

namespace {

constexpr size_t kStringMax = 255;  // longer environment strings go back byte for byte
constexpr size_t kSecondShellBytes = 1024;
constexpr size_t kProgramEnvBytes = 30000;

std::string Upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  return s;
}

// Bytes that strings take in an environment block, its closing zero counted.
size_t EnvBytes(const std::vector<std::string>& vars) {
  size_t n = vars.empty() ? 2 : 1;
  for (const std::string& v : vars) n += v.size() + 1;
  return n;
}

void TrimTo(std::vector<std::string>& vars, size_t bytes) {
  while (!vars.empty() && EnvBytes(vars) > bytes) vars.pop_back();
}

// The command word as the program splits its tail: the first word of the
// count's bytes (at most 127), every byte up to 20h a separator.
std::string CommandWord(const Scenario& s) {
  size_t n = s.count < 127 ? s.count : 127;
  std::string word;
  for (size_t i = 0; i < n; ++i) {
    uint8_t c = i < s.tail.size() ? uint8_t(s.tail[i]) : 0;
    if (c > 0x20) {
      word += char(c);
    } else if (!word.empty()) {
      break;
    }
  }
  return Upper(word);
}

struct Start {
  std::unique_ptr<sim::SimPc> pc;
  uint64_t scriptMs = 0;  // when the last scripted event comes
};

int Rows(const Scenario& s, sim::Adapter a) {
  static const int kRows[] = {25, 43, 50};
  int rows = kRows[s.rows % 3];
  bool fits = rows == 25 || (rows == 43 && (a == sim::Adapter::Vga || a == sim::Adapter::Ega)) ||
              (rows == 50 && a == sim::Adapter::Vga);
  return fits ? rows : 25;
}

// Builds the start state. Records that the model refuses (a path that is
// no DOS name, a drive that is not there) are left out; what cannot be
// left out throws std::invalid_argument.
Start Build(const Scenario& s) {
  static const sim::Adapter kAdapters[] = {sim::Adapter::Vga, sim::Adapter::Ega, sim::Adapter::Cga, sim::Adapter::Mono};
  sim::Adapter adapter = kAdapters[s.adapter % 4];
  Start st;
  st.pc = std::make_unique<sim::SimPc>(adapter, Rows(s, adapter));
  sim::SimPc& pc = *st.pc;
  sim::DosSetup dos;
  bool dosGiven = false, masterGiven = false;
  std::vector<const Record*> events;
  for (const Record& r : s.records) {
    char letter = char('A' + r.v[0] % 26);
    bool dosRecord = true;
    switch (r.tag) {
      case kMode:
        pc.SetMode(uint8_t(r.v[0]));
        break;
      case kCursor:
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
        try {
          sim::SimFs& fs = pc.Fs();
          if (r.tag == kDrive) fs.AddDrive(letter, r.v[1] % 2 == 0);
          if (r.tag == kNoDrive) fs.RemoveDrive(letter);
          if (r.tag == kReady) fs.SetReady(letter, r.v[1] % 2 == 0);
          if (r.tag == kCurDrive) fs.SetCurrentDrive(letter);
          if (r.tag == kFile) fs.AddFile(r.text, r.v[0], uint8_t(r.v[1]));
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
        dos.programEnvGiven = true;
        break;
      default:
        break;
    }
  }
  if (dosGiven) {
    // A block too small for its strings is made just big enough: full.
    TrimTo(dos.masterVars, sim::kMaxEnvBytes);
    size_t need = EnvBytes(dos.masterVars);
    if (dos.masterBytes > sim::kMaxEnvBytes) dos.masterBytes = sim::kMaxEnvBytes;
    if (dos.masterBytes < need) dos.masterBytes = uint16_t(need);
    TrimTo(dos.secondShellVars, kSecondShellBytes);
    TrimTo(dos.programVars, kProgramEnvBytes);
    pc.SetupDos(dos);
  }
  // The script starts once the clock is set: its times count from the start.
  uint64_t at = 0;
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
        pc.MouseBy(int(int8_t(r.v[0])), int(int8_t(r.v[1])), delay(r.v[2]));
        break;
      default:
        pc.MouseButton(int(r.v[0] % 2), r.v[1] % 2 != 0, delay(r.v[2]));
        break;
    }
  }
  st.scriptMs = at;
  return st;
}

std::vector<uint8_t> Bytes(const sim::SimPc& pc, uint16_t seg, uint32_t count) {
  std::vector<uint8_t> out;
  for (uint32_t i = 0; i < count; ++i) out.push_back(pc.Peek(seg, uint16_t(i)));
  return out;
}

// The strings up to the empty one that ends the list; `end` is the offset
// past its zero, or 0 when the bytes hold no such end. An empty list is
// two zeros: DOS copies a block up to its first pair.
std::vector<std::string> Strings(const std::vector<uint8_t>& block, size_t& end) {
  std::vector<std::string> out;
  std::string s;
  end = 0;
  if (!block.empty() && block[0] == 0) {
    if (block.size() > 1 && block[1] == 0) end = 2;
    return out;
  }
  for (size_t i = 0; i < block.size(); ++i) {
    if (block[i] != 0) {
      s += char(block[i]);
      continue;
    }
    if (s.empty()) {
      end = i + 1;
      return out;
    }
    out.push_back(s);
    s.clear();
  }
  return {};
}

// An environment as a batch file sees it once a store has rebuilt it from
// these strings: every NAME=value with its name in capitals, the variables
// with an empty value gone, and the strings that are no such assignment
// (or too long for one) as they are; the command's own variable left out.
std::vector<std::string> AsRebuilt(const std::vector<std::string>& strings, const std::string& variable) {
  std::vector<std::string> out;
  for (const std::string& s : strings) {
    size_t equals = 0, last = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '=') {
        ++equals;
        last = i;
      }
    }
    bool assignment = equals == 1 && last != 0;
    if (assignment && Upper(s.substr(0, last)) == variable) continue;
    if (assignment && s.size() <= kStringMax) {
      if (last + 1 == s.size()) continue;
      out.push_back(Upper(s.substr(0, last)) + s.substr(last));
    } else {
      out.push_back(s);
    }
  }
  return out;
}

std::string Hex(uint32_t v) {
  char buf[16];
  snprintf(buf, sizeof buf, "%05Xh", unsigned(v));
  return buf;
}

std::string List(const std::vector<std::string>& v) {
  std::string out;
  for (const std::string& s : v) out += "\n    " + s;
  return out.empty() ? "\n    (none)" : out;
}

std::string CheckEnvironment(const sim::SimPc& pc, const std::vector<uint8_t>& before, const char* variable) {
  std::vector<uint8_t> after = Bytes(pc, pc.FoundEnvSeg(), pc.FoundEnvBytes());
  if (after == before) return "";
  if (variable == nullptr) return "the master environment changed, and the command stores nothing";
  size_t end = 0;
  std::vector<std::string> now = Strings(after, end);
  if (end == 0) return "the master environment has no end after the store";
  for (size_t i = end; i < after.size(); ++i) {
    if (after[i] != before[i]) return "the store wrote past the end of its list, at offset " + std::to_string(i);
  }
  // The rebuild copies the program's own environment (which the audit
  // keeps unwritten).
  uint16_t own = pc.PeekW(pc.ProgramPsp(), psp::kEnvironment);
  std::vector<uint8_t> ownBytes;
  for (uint16_t i = 0; i <= sim::kMaxEnvBytes; ++i) {
    ownBytes.push_back(pc.Peek(own, i));
    if (i > 0 && ownBytes[i] == 0 && ownBytes[i - 1] == 0) break;
  }
  size_t ownEnd = 0;
  std::vector<std::string> source = Strings(ownBytes, ownEnd);
  std::vector<std::string> want = AsRebuilt(source, variable), got = AsRebuilt(now, variable);
  if (want != got) {
    return std::string("the store changed more than ") + variable + ": the other variables are" + List(got) +
           "\n  where the program's environment gives" + List(want);
  }
  return "";
}

}  // namespace

Verdict RunScenario(const Scenario& s) {
  std::string program = ProgramName(s.program);
  return RunScenarioWith(s, program, harness::FindProgram(program)->entry);
}

Verdict RunScenarioWith(const Scenario& s, const std::string& program, void (*entry)()) {
  Verdict v;
  std::string word = CommandWord(s);
  v.command = program + " " + word;
  CommandFacts facts = FactsOf(program, word);
  Start st;
  try {
    st = Build(s);
  } catch (const std::invalid_argument&) {
    v.usable = false;
    return v;
  }
  sim::SimPc& pc = *st.pc;
  pc.limits.pollUs = uint64_t(kPollLimitMs) * 1000;
  pc.limits.runUs = (uint64_t(facts.runSeconds) * 1000 + st.scriptMs + kPollLimitMs) * 1000;
  std::vector<uint8_t> before = Bytes(pc, pc.FoundEnvSeg(), pc.FoundEnvBytes());
  sim::RunResult r;
  try {
    r = pc.RunRawTail(entry, s.count, s.tail.substr(0, sim::kTailBytes));
  } catch (const std::invalid_argument&) {
    v.usable = false;  // DOS could not have started the program so
    return v;
  }
  std::string& fault = v.fault;
  if (r.strayCount != 0) {
    fault = std::to_string(r.strayCount) + " stray far accesses:";
    for (const sim::StrayAccess& a : r.strays) {
      fault +=
          std::string(" ") + (a.byProgram ? "program " : "service ") + (a.write ? "write " : "read ") + Hex(a.address);
    }
  } else if (!r.failure.empty() && !r.awaitsInput) {
    fault = "the model stopped the run: " + r.failure;
  } else if (r.exitCode >= 0 && r.exitCode != 255 && r.exitCode > facts.maxExit) {
    fault = "exit code " + std::to_string(r.exitCode) + ", above the command's " + std::to_string(facts.maxExit);
  } else if (r.exitCode >= 0 && !r.breakVectorRestored) {
    fault = "the Ctrl-Break vector was not given back";
  } else {
    fault = CheckEnvironment(pc, before, facts.variable);
  }
  return v;
}

}  // namespace fuzz
