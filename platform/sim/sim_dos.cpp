// The memory DOS sets up: the chain of prefixes with the master
// environment, the program's own prefix and environment copy.
#include "platform/sim/sim_dos.h"

#include "platform/pc.h"
#include "platform/sim/sim_env_block.h"
#include "platform/sim/sim_fs.h"
#include "platform/sim/sim_zstring.h"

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
constexpr uint16_t kSecondEnvBytes = 1088;  // what DOSBox's COMMAND /C gives its copy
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

}  // namespace

// Writes an environment block (and its control block); returns its segment.
uint16_t SimDos::WriteEnvBlock(uint16_t mcbSeg, uint16_t owner, const std::vector<std::string>& vars, uint16_t bytes,
                               bool programName) {
  uint16_t paras = uint16_t((bytes + 15) / 16);
  EnvBlock env(vars);
  size_t need = env.Bytes() + (programName ? 2 + sizeof kProgramName : 0);
  if (need > size_t(paras) * 16) {
    throw std::invalid_argument("environment strings of " + std::to_string(need) + " bytes do not fit a block of " +
                                std::to_string(paras * 16) + " bytes");
  }
  WriteMcb(pc_, mcbSeg, owner, paras);
  uint16_t seg = uint16_t(mcbSeg + 1);
  env.Write(pc_, seg, size_t(paras) * 16);
  if (programName) {
    uint16_t at = uint16_t(env.Bytes());
    pc_.PokeW(seg, at, 1);
    WriteZ(pc_, seg, uint16_t(at + 2), kProgramName);
  }
  return seg;
}

void SimDos::Setup(const DosSetup& setup) {
  size_t given = setup.masterBlock.empty() ? setup.masterBytes : setup.masterBlock.size();
  if (given > kMaxEnvBytes) {
    throw std::invalid_argument("a master environment block of " + std::to_string(given) + " bytes (DOS keeps " +
                                std::to_string(kMaxEnvBytes) + " at most)");
  }
  setup_ = setup;
  shellPsp_ = kShellPsp;
  uint16_t bytes = uint16_t(given);
  masterBytes_ = uint16_t(((bytes + 15) / 16) * 16);
  WriteMcb(pc_, uint16_t(kShellPsp - 1), kShellPsp, kShellParas);
  masterEnv_ = WriteEnvBlock(kMasterMcb, setup.ownerMismatch ? kStrangerPsp : kShellPsp,
                             setup.masterBlock.empty() ? setup.masterVars : std::vector<std::string>{}, bytes, false);
  for (size_t i = 0; i < setup.masterBlock.size(); ++i) pc_.Poke(masterEnv_, uint16_t(i), setup.masterBlock[i]);
  uint16_t envField = masterEnv_;
  if (setup.envFieldZero) envField = 0;
  if (setup.envFieldDecoy) envField = WriteEnvBlock(kDecoyMcb, kShellPsp, {"DECOY=1"}, 64, false);
  uint16_t shellParent = kShellPsp;
  if (setup.noSelfParent) shellParent = setup.secondShell ? kSecondPsp : kProgramPsp;
  WritePsp(pc_, kShellPsp, shellParent, envField);
  if (setup.secondShell) {
    WriteMcb(pc_, uint16_t(kSecondPsp - 1), kSecondPsp, 0x40);
    // COMMAND /C starts with a copy of the master environment.
    std::vector<std::string> vars = setup.secondShellVars.empty() ? MasterVars() : setup.secondShellVars;
    if (!EnvBlock(vars).Fits(kSecondEnvBytes)) {
      throw std::invalid_argument("the second shell's copy of the environment holds " +
                                  std::to_string(kSecondEnvBytes) + " bytes; its strings take " +
                                  std::to_string(EnvBlock(vars).Bytes()));
    }
    uint16_t env = WriteEnvBlock(kSecondMcbEnv, kSecondPsp, vars, kSecondEnvBytes, false);
    WritePsp(pc_, kSecondPsp, kShellPsp, env);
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
void SimDos::FindEnvAsDos() {
  foundEnvSeg_ = 0;
  foundEnvBytes_ = 0;
  if (setup_.noSelfParent) return;
  unsigned version = setup_.versionMajor * 100u + setup_.versionMinor;
  uint16_t seg = pc_.PeekW(shellPsp_, psp::kEnvironment);
  if (seg == 0 || (version >= 320 && version <= 329)) seg = masterEnv_;
  if (pc_.PeekW(uint16_t(seg - 1), mcb::kOwner) != shellPsp_) return;
  foundEnvSeg_ = seg;
  foundEnvBytes_ = uint16_t(pc_.PeekW(uint16_t(seg - 1), mcb::kSizeParas) * 16);
}

std::vector<std::string> SimDos::MasterVars() const { return EnvBlock::Read(pc_, masterEnv_, masterBytes_).Strings(); }

std::vector<uint8_t> SimDos::MasterBlock() const {
  std::vector<uint8_t> block(masterBytes_);
  for (uint16_t i = 0; i < masterBytes_; ++i) block[i] = pc_.Peek(masterEnv_, i);
  return block;
}

// DOS copies the parent's environment for the program and builds its
// prefix; the run puts the command tail in.
void SimDos::BuildProgramPsp() {
  std::vector<std::string> vars;
  if (setup_.programEnvGiven) {
    vars = setup_.programVars;
  } else {
    // DOS copies up to the list's end, however far the block reaches.
    uint16_t parentEnv = secondPsp_ ? pc_.PeekW(secondPsp_, psp::kEnvironment) : masterEnv_;
    vars = EnvBlock::Read(pc_, parentEnv, kMaxEnvBytes).Strings();
  }
  // The list, the count word and the program's name, with a byte to spare.
  size_t bytes = EnvBlock(vars).Bytes() + 2 + 16;
  if (bytes > kMaxEnvBytes + 2 + sizeof kProgramName) {
    throw std::invalid_argument("DOS has no room for a program environment of " + std::to_string(bytes) + " bytes");
  }
  uint16_t env = WriteEnvBlock(kProgramEnvMcb, kProgramPsp, vars, uint16_t(bytes), true);
  WriteMcb(pc_, uint16_t(kProgramPsp - 1), kProgramPsp, uint16_t(0xA000 - kProgramPsp));
  WritePsp(pc_, kProgramPsp, secondPsp_ ? secondPsp_ : kShellPsp, env);
  // The program's handles are its parent's; a second shell has the
  // primary shell's.
  if (secondPsp_) fs_->StartProcess(pc_, kShellPsp, secondPsp_);
  fs_->StartProcess(pc_, secondPsp_ ? secondPsp_ : kShellPsp, kProgramPsp);
}

void SimDos::StartRun() {
  BuildProgramPsp();
  FindEnvAsDos();  // again: a test may have changed the shell's prefix since
}

// DOS closes what the program left open, however it ended.
void SimDos::EndRun() { fs_->EndProcess(pc_, programPsp_); }

void SimDos::Terminate(uint8_t code) {
  // DOS's own work: the run is over.
  pc_.StopAudit();
  for (const ParentVector& v : kParentVectors) {
    pc_.PokeW(ivt::kSeg, uint16_t(v.vector * 4), pc_.PeekW(programPsp_, v.field));
    pc_.PokeW(ivt::kSeg, uint16_t(v.vector * 4 + 2), pc_.PeekW(programPsp_, uint16_t(v.field + 2)));
  }
  throw ProgramExit{code};
}

// ---- the machine's DOS members

void SimPc::SetupDos(const DosSetup& setup) { dos_->Setup(setup); }
uint16_t SimPc::ShellPsp() const { return dos_->ShellPsp(); }
uint16_t SimPc::MasterEnvSeg() const { return dos_->MasterEnvSeg(); }
uint16_t SimPc::MasterEnvBytes() const { return dos_->MasterEnvBytes(); }
uint16_t SimPc::ProgramPsp() const { return dos_->ProgramPsp(); }
std::vector<std::string> SimPc::MasterVars() const { return dos_->MasterVars(); }
std::vector<uint8_t> SimPc::MasterBlock() const { return dos_->MasterBlock(); }
uint16_t SimPc::FoundEnvSeg() const { return dos_->FoundEnvSeg(); }
uint16_t SimPc::FoundEnvBytes() const { return dos_->FoundEnvBytes(); }
FarPtr SimPc::TransferArea() const { return FarPtr{dos_->TransferSeg(), 0}; }
void SimPc::Terminate(uint8_t code) { dos_->Terminate(code); }
SimFs& SimPc::Fs() { return dos_->Fs(); }

}  // namespace sim
