// The simulated PC's DOS: the chain of prefixes with the master environment,
// the program's own prefix and environment copy, and the int 21h services
// other than files (those are in sim_fs.cpp).
#include "platform/pc.h"
#include "platform/sim/sim_fs.h"
#include "platform/sim/sim_pc.h"

namespace sim {

namespace {

// Where the model keeps things. Each block has its control block in the
// paragraph before it. The master block and the program's copy of the
// environment each have room for the largest block DOS keeps.
constexpr uint16_t kShellPsp = 0x0101;
constexpr uint16_t kShellParas = 0x0040;
constexpr uint16_t kMasterMcb = kShellPsp + kShellParas;  // right after the shell
constexpr uint16_t kDecoyMcb = 0x0A00;
constexpr uint16_t kSecondPsp = 0x0B01;
constexpr uint16_t kSecondMcbEnv = 0x0B41;
constexpr uint16_t kSecondEnvBytes = 1024;  // what COMMAND /C gives its copy
constexpr uint16_t kProgramEnvMcb = 0x0C00;
constexpr uint16_t kProgramPsp = 0x1501;
constexpr uint16_t kTransferSeg = kProgramPsp + 0x1000;
constexpr uint16_t kStrangerPsp = 0x0999;
// The name DOS puts behind the program's environment strings, after a count word.
constexpr char kProgramName[] = "C:\\PROGRAM.COM";
static_assert((kDecoyMcb - kMasterMcb - 1) * 16 >= kMaxEnvBytes, "the master block has its room");
static_assert((kProgramPsp - 1 - kProgramEnvMcb - 1) * 16 >= kMaxEnvBytes + 2 + sizeof kProgramName,
              "the program's copy has its room");

struct ParentVector {
  uint8_t vector;
  uint16_t field;  // where the prefix keeps it
};
const ParentVector kParentVectors[] = {
    {ivt::kTerminate, psp::kTerminateVector},
    {ivt::kCtrlC, psp::kCtrlCVector},
    {ivt::kCriticalError, psp::kCriticalVector},
};

void WriteMcb(SimPc& pc, uint16_t mcbSeg, uint16_t owner, uint16_t paras) {
  pc.Poke(mcbSeg, 0, 'M');
  pc.PokeW(mcbSeg, mcb::kOwner, owner);
  pc.PokeW(mcbSeg, mcb::kSizeParas, paras);
}

void WritePsp(SimPc& pc, uint16_t seg, uint16_t parent, uint16_t env) {
  for (uint16_t i = 0; i < 0x100; ++i) pc.Poke(seg, i, 0);
  pc.Poke(seg, 0, 0xCD);
  pc.Poke(seg, 1, 0x20);
  // The vectors DOS puts back when this program ends: those of the moment
  // it was started.
  for (const ParentVector& v : kParentVectors) {
    pc.PokeW(seg, v.field, pc.PeekW(ivt::kSeg, uint16_t(v.vector * 4)));
    pc.PokeW(seg, uint16_t(v.field + 2), pc.PeekW(ivt::kSeg, uint16_t(v.vector * 4 + 2)));
  }
  pc.PokeW(seg, psp::kParent, parent);
  pc.PokeW(seg, psp::kEnvironment, env);
  pc.Poke(seg, psp::kTailText, 0x0D);
}

// Bytes that `vars` take in an environment block, the closing zero and the
// program name behind it counted.
size_t EnvStringBytes(const std::vector<std::string>& vars, bool programName) {
  size_t at = vars.empty() ? 1 : 0;  // an empty list is one zero byte
  for (const std::string& v : vars) at += v.size() + 1;
  return at + 1 + (programName ? 2 + sizeof kProgramName : 0);
}

}  // namespace

// Writes an environment block (and its control block); returns its segment.
uint16_t SimPc::WriteEnvBlock(uint16_t mcbSeg, uint16_t owner, const std::vector<std::string>& vars, uint16_t bytes,
                              bool programName) {
  uint16_t paras = uint16_t((bytes + 15) / 16);
  size_t need = EnvStringBytes(vars, programName);
  if (need > size_t(paras) * 16) {
    throw std::invalid_argument("environment strings of " + std::to_string(need) + " bytes do not fit a block of " +
                                std::to_string(paras * 16) + " bytes");
  }
  WriteMcb(*this, mcbSeg, owner, paras);
  uint16_t seg = uint16_t(mcbSeg + 1);
  for (uint32_t i = 0; i < uint32_t(paras) * 16; ++i) Poke(seg, uint16_t(i), 0);
  uint16_t at = 0;
  for (const std::string& v : vars) {
    for (char c : v) Poke(seg, at++, uint8_t(c));
    Poke(seg, at++, 0);
  }
  if (vars.empty()) Poke(seg, at++, 0);  // an empty list is one zero byte
  Poke(seg, at++, 0);
  if (programName) {
    PokeW(seg, at, 1);
    at = uint16_t(at + 2);
    for (char c : kProgramName) Poke(seg, at++, uint8_t(c));  // its zero too
  }
  return seg;
}

std::vector<uint8_t> SimPc::EnvBytes(uint16_t seg) const {
  std::vector<uint8_t> out;
  uint16_t off = 0;
  while (true) {
    if (Peek(seg, off) == 0 && (off == 0 || out.back() == 0)) break;
    out.push_back(Peek(seg, off++));
  }
  return out;
}

void SimPc::SetupDos(const DosSetup& setup) {
  size_t given = setup.masterBlock.empty() ? setup.masterBytes : setup.masterBlock.size();
  if (given > kMaxEnvBytes) {
    throw std::invalid_argument("a master environment block of " + std::to_string(given) + " bytes (DOS keeps " +
                                std::to_string(kMaxEnvBytes) + " at most)");
  }
  dos_ = setup;
  shellPsp_ = kShellPsp;
  uint16_t bytes = uint16_t(given);
  masterBytes_ = uint16_t(((bytes + 15) / 16) * 16);
  WriteMcb(*this, uint16_t(kShellPsp - 1), kShellPsp, kShellParas);
  masterEnv_ = WriteEnvBlock(kMasterMcb, setup.ownerMismatch ? kStrangerPsp : kShellPsp,
                             setup.masterBlock.empty() ? setup.masterVars : std::vector<std::string>{}, bytes, false);
  for (size_t i = 0; i < setup.masterBlock.size(); ++i) Poke(masterEnv_, uint16_t(i), setup.masterBlock[i]);
  uint16_t envField = masterEnv_;
  if (setup.envFieldZero) envField = 0;
  if (setup.envFieldDecoy) envField = WriteEnvBlock(kDecoyMcb, kShellPsp, {"DECOY=1"}, 64, false);
  uint16_t shellParent = kShellPsp;
  if (setup.noSelfParent) shellParent = setup.secondShell ? kSecondPsp : kProgramPsp;
  WritePsp(*this, kShellPsp, shellParent, envField);
  if (setup.secondShell) {
    WriteMcb(*this, uint16_t(kSecondPsp - 1), kSecondPsp, 0x40);
    // COMMAND /C starts with a copy of the master environment.
    std::vector<std::string> vars = setup.secondShellVars.empty() ? MasterVars() : setup.secondShellVars;
    if (EnvStringBytes(vars, false) > kSecondEnvBytes) {
      throw std::invalid_argument("the second shell's copy of the environment holds " +
                                  std::to_string(kSecondEnvBytes) + " bytes; its strings take " +
                                  std::to_string(EnvStringBytes(vars, false)));
    }
    uint16_t env = WriteEnvBlock(kSecondMcbEnv, kSecondPsp, vars, kSecondEnvBytes, false);
    WritePsp(*this, kSecondPsp, kShellPsp, env);
    secondPsp_ = kSecondPsp;
  } else {
    secondPsp_ = 0;
  }
  programPsp_ = kProgramPsp;
  transferSeg_ = kTransferSeg;
  FindEnvAsDos();
}

// Where the model put the block that the primary shell's environment is,
// as DOS rules tell it: the block its prefix names at 2Ch, or under DOS
// 3.20 to 3.29 or with 0 there the block after the shell's own; none when
// no prefix is its own parent or the block is not the shell's.
void SimPc::FindEnvAsDos() {
  foundEnvSeg_ = 0;
  foundEnvBytes_ = 0;
  if (dos_.noSelfParent) return;
  unsigned version = dos_.versionMajor * 100u + dos_.versionMinor;
  uint16_t seg = PeekW(shellPsp_, psp::kEnvironment);
  if (seg == 0 || (version >= 320 && version <= 329)) seg = masterEnv_;
  if (PeekW(uint16_t(seg - 1), mcb::kOwner) != shellPsp_) return;
  foundEnvSeg_ = seg;
  foundEnvBytes_ = uint16_t(PeekW(uint16_t(seg - 1), mcb::kSizeParas) * 16);
}

std::vector<std::string> SimPc::MasterVars() const {
  std::vector<std::string> vars;
  uint16_t off = 0;
  while (off < masterBytes_ && Peek(masterEnv_, off) != 0) {
    std::string s;
    while (off < masterBytes_ && Peek(masterEnv_, off) != 0) s += char(Peek(masterEnv_, off++));
    ++off;
    vars.push_back(s);
  }
  return vars;
}

std::vector<uint8_t> SimPc::MasterBlock() const {
  std::vector<uint8_t> block(masterBytes_);
  for (uint16_t i = 0; i < masterBytes_; ++i) block[i] = Peek(masterEnv_, i);
  return block;
}

// DOS copies the parent's environment for the program and builds its
// prefix; the run puts the command tail in.
void SimPc::BuildProgramPsp() {
  std::vector<std::string> vars;
  if (dos_.programEnvGiven) {
    vars = dos_.programVars;
  } else {
    uint16_t parentEnv = secondPsp_ ? PeekW(secondPsp_, psp::kEnvironment) : masterEnv_;
    std::vector<uint8_t> bytes = EnvBytes(parentEnv);
    std::string s;
    for (uint8_t b : bytes) {
      if (b == 0) {
        if (!s.empty()) vars.push_back(s);
        s.clear();
      } else {
        s += char(b);
      }
    }
    if (!s.empty()) vars.push_back(s);
  }
  size_t bytes = 3 + 16;
  for (const std::string& v : vars) bytes += v.size() + 1;
  if (bytes > kMaxEnvBytes + 2 + sizeof kProgramName) {
    throw std::invalid_argument("DOS has no room for a program environment of " + std::to_string(bytes) + " bytes");
  }
  uint16_t env = WriteEnvBlock(kProgramEnvMcb, kProgramPsp, vars, uint16_t(bytes), true);
  WriteMcb(*this, uint16_t(kProgramPsp - 1), kProgramPsp, uint16_t(0xA000 - kProgramPsp));
  WritePsp(*this, kProgramPsp, secondPsp_ ? secondPsp_ : kShellPsp, env);
}

void SimPc::Terminate(uint8_t code) {
  // DOS's own work: the run is over.
  auditing_ = false;
  for (const ParentVector& v : kParentVectors) {
    PokeW(ivt::kSeg, uint16_t(v.vector * 4), PeekW(programPsp_, v.field));
    PokeW(ivt::kSeg, uint16_t(v.vector * 4 + 2), PeekW(programPsp_, uint16_t(v.field + 2)));
  }
  throw ProgramExit{code};
}

void SimPc::Int21(Regs& r) {
  switch (r.ah) {
    case 0x2A:
      r.cx = uint16_t(year_);
      r.dh = uint8_t(month_);
      r.dl = uint8_t(day_);
      r.al = uint8_t(Weekday());
      return;
    case 0x2B:
      if (!IsDosDate(r.cx, r.dh, r.dl)) {
        r.al = 0xFF;
      } else {
        SetDate(r.cx, r.dh, r.dl);
        r.al = 0;
      }
      return;
    case 0x2C: {
      // DOS reads its time from the BIOS ticks, as DOSBox does.
      uint64_t ticks = uint64_t(PeekW(bda::kSeg, bda::kTicks)) | (uint64_t(PeekW(bda::kSeg, bda::kTicks + 2)) << 16);
      uint64_t cs = ticks * 8640000ull / ticks::kPerDay;
      r.ch = uint8_t(cs / 360000);
      r.cl = uint8_t(cs / 6000 % 60);
      r.dh = uint8_t(cs / 100 % 60);
      r.dl = uint8_t(cs % 100);
      return;
    }
    case 0x2D:
      if (r.ch > 23 || r.cl > 59 || r.dh > 59) {
        r.al = 0xFF;
      } else {
        SetTime(r.ch, r.cl, r.dh);
        r.al = 0;
      }
      return;
    case 0x33:
      // DOS's Ctrl-C checking: 00h reads it into DL, 01h sets it from DL.
      if (r.al == 0x00) {
        r.dl = dosBreakChecking ? 1 : 0;
      } else if (r.al == 0x01) {
        dosBreakChecking = r.dl != 0;
      } else {
        r.al = 0xFF;
      }
      return;
    case 0x30:
      r.al = dos_.versionMajor;
      r.ah = dos_.versionMinor;
      r.bx = 0;
      r.cx = 0;
      return;
    case 0x25:
      PokeW(0, uint16_t(r.al * 4), r.dx);
      PokeW(0, uint16_t(r.al * 4 + 2), r.ds);
      return;
    case 0x35:
      r.bx = PeekW(0, uint16_t(r.al * 4));
      r.es = PeekW(0, uint16_t(r.al * 4 + 2));
      return;
    case 0x4C:
      Terminate(r.al);
    default:
      if (fs_->Handle(*this, r)) return;
      throw Failure("DOS function " + std::to_string(r.ah) + " is not modelled");
  }
}

}  // namespace sim
