// The simulated PC's DOS: the memory it sets up (the chain of prefixes with
// the master environment, the program's own prefix and environment copy),
// its int 21h functions other than files, each a row of a table of
// function numbers, the file system (SimFs) behind the rest, and the
// Ctrl-C vector it calls.
#pragma once

#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sim/sim_device.h"
#include "platform/sim/sim_pc.h"

namespace sim {

class SimFs;

class SimDos : public Device {
 public:
  explicit SimDos(SimPc& pc);
  ~SimDos() override;

  void StartRun() override;
  void EndRun() override;
  void Interrupt(uint8_t vector, Regs& r) override;

  void Setup(const DosSetup& setup);
  uint16_t ShellPsp() const { return shellPsp_; }
  uint16_t MasterEnvSeg() const { return masterEnv_; }
  uint16_t MasterEnvBytes() const { return masterBytes_; }
  uint16_t ProgramPsp() const { return programPsp_; }
  uint16_t TransferSeg() const { return transferSeg_; }
  std::vector<std::string> MasterVars() const;
  std::vector<uint8_t> MasterBlock() const;
  uint16_t FoundEnvSeg() const { return foundEnvSeg_; }
  uint16_t FoundEnvBytes() const { return foundEnvBytes_; }
  [[noreturn]] void Terminate(uint8_t code);
  SimFs& Fs() { return *fs_; }

  // DOS's own Ctrl-C checking (BREAK ON/OFF, int 21h 33h).
  bool breakChecking = false;

  // One int 21h function: AH, and what answers it.
  struct Function {
    uint8_t ah;
    void (SimDos::*serve)(Regs& r);
  };

 private:
  void BuildProgramPsp();
  void FindEnvAsDos();
  uint16_t WriteEnvBlock(uint16_t mcbSeg, uint16_t owner, const std::vector<std::string>& vars, uint16_t bytes,
                         bool programName);

  void SetVector(Regs& r);
  void GetDate(Regs& r);
  void SetDate(Regs& r);
  void GetTime(Regs& r);
  void SetTime(Regs& r);
  void Version(Regs& r);
  void BreakCheck(Regs& r);
  void GetVector(Regs& r);
  void Exit(Regs& r);
  // sim_dos_input.cpp
  void BufferedInput(Regs& r);
  void Echo(char c);
  // sim_dos_settings.cpp
  void SetVerify(Regs& r);
  void GetVerify(Regs& r);
  void CodePage(Regs& r);

  static const Function kFunctions[];

  uint16_t shellPsp_ = 0;
  uint16_t masterEnv_ = 0;
  uint16_t masterBytes_ = 0;
  uint16_t secondPsp_ = 0;
  uint16_t programPsp_ = 0;
  uint16_t transferSeg_ = 0;
  DosSetup setup_;
  std::unique_ptr<SimFs> fs_;
  uint16_t foundEnvSeg_ = 0;
  uint16_t foundEnvBytes_ = 0;
  bool verify_ = false;
};

}  // namespace sim
