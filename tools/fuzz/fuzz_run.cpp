#include "tools/fuzz/fuzz_run.h"

#include <stdio.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/pc.h"
#include "platform/sim/sim_env_block.h"
#include "platform/sim/sim_pc.h"
#include "tools/fuzz/commands.h"
#include "tools/fuzz/shell_run.h"
#include "tools/fuzz/start_state.h"
#include "tools/harness/programs.h"
#include "tools/harness/terminal.h"
#include "tools/harness/upper.h"

namespace fuzz {

namespace {

constexpr size_t kStringMax = 255;  // longer environment strings go back byte for byte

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
  return harness::Upper(word);
}

std::vector<uint8_t> Bytes(const sim::SimPc& pc, uint16_t seg, uint32_t count) {
  std::vector<uint8_t> out;
  for (uint32_t i = 0; i < count; ++i) out.push_back(pc.Peek(seg, uint16_t(i)));
  return out;
}

// The strings up to the empty one that ends the list; `end` is the offset
// past its zero, or 0 when the bytes hold no such end.
std::vector<std::string> Strings(const std::vector<uint8_t>& block, size_t& end) {
  std::vector<std::string> strings = sim::EnvBlock::Parse(block, &end).Strings();
  return end == 0 ? std::vector<std::string>{} : strings;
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
    if (assignment && harness::Upper(s.substr(0, last)) == variable) continue;
    if (assignment && s.size() <= kStringMax) {
      if (last + 1 == s.size()) continue;
      out.push_back(harness::Upper(s.substr(0, last)) + s.substr(last));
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
  std::vector<std::string> source = sim::EnvBlock::Read(pc, own, sim::kMaxEnvBytes + 1).Strings();
  std::vector<std::string> want = AsRebuilt(source, variable), got = AsRebuilt(now, variable);
  if (want != got) {
    return std::string("the store changed more than ") + variable + ": the other variables are" + List(got) +
           "\n  where the program's environment gives" + List(want);
  }
  return "";
}

// What the batch file's next line finds of the machine: a text mode, the
// cursor on the screen, a type-ahead ring the BIOS can go on with and a
// silent speaker.
std::string CheckMachine(const sim::SimPc& pc) {
  uint8_t mode = pc.Peek(bda::kSeg, bda::kVideoMode);
  if (mode > 3 && mode != 7) return "the run left video mode " + std::to_string(mode);
  if (pc.CursorColumn() >= pc.Columns() || pc.CursorRow() >= pc.Rows()) {
    return "the cursor was left off the screen, at column " + std::to_string(pc.CursorColumn()) + " of row " +
           std::to_string(pc.CursorRow());
  }
  uint16_t start = pc.PeekW(bda::kSeg, bda::kKbdStart), end = pc.PeekW(bda::kSeg, bda::kKbdEnd);
  for (uint16_t at : {pc.PeekW(bda::kSeg, bda::kKbdHead), pc.PeekW(bda::kSeg, bda::kKbdTail)}) {
    if (at < start || at >= end || (at - start) % 2 != 0) return "the type-ahead ring's head or tail points off it";
  }
  if (!pc.speaker.empty() && pc.speaker.back().on) return "the speaker was left sounding";
  return "";
}

}  // namespace

Verdict RunScenario(const Scenario& s) {
  if (IsShellRun(s)) return RunShellScenario(s);
  std::string program = ProgramName(s.program);
  return RunScenarioWith(s, program, harness::FindProgram(program)->entry);
}

Verdict RunScenarioWith(const Scenario& s, const std::string& program, void (*entry)()) {
  Verdict v;
  std::string word = CommandWord(s);
  v.command = program + " " + word;
  CommandFacts facts = FactsOf(program, word);
  StartState st;
  try {
    st = BuildStartState(s);
  } catch (const std::invalid_argument&) {
    v.usable = false;
    return v;
  }
  sim::SimPc& pc = *st.pc;
  pc.limits.pollUs = uint64_t(kPollLimitMs) * 1000;
  uint64_t events = pc.KeysLeft() + pc.MouseEventsLeft();
  pc.limits.runUs = (uint64_t(facts.runSeconds) * 1000 + st.scriptMs + events * kPerEventMs + kPollLimitMs) * 1000;
  std::vector<uint8_t> before = Bytes(pc, pc.FoundEnvSeg(), pc.FoundEnvBytes());
  sim::RunResult r;
  try {
    r = pc.RunRawTail(entry, s.count, s.tail.substr(0, sim::kTailBytes));
  } catch (const std::invalid_argument&) {
    v.usable = false;  // DOS could not have started the program so
    return v;
  }
  v.screen = harness::ScreenText(pc);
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
    if (fault.empty()) fault = CheckMachine(pc);
  }
  return v;
}

}  // namespace fuzz
