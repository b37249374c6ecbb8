// The helper programs' I/O (tools/shell_helpers/helper_io.h) served as a
// DOS program is served: standard input and output through int 21h on
// handles 0, 1 and 2 (so redirection and pipes reach them), keys from the
// keyboard BIOS, the time from the PC's clock, files through DOS.
#pragma once

#include "platform/sim/sim_pc.h"
#include "tools/batch/dos_calls.h"
#include "tools/shell_helpers/helper_io.h"

namespace batch {

class HelperDosIo : public helpers::HelperIo {
 public:
  HelperDosIo(sim::SimPc& pc, DosCalls& dos) : pc_(pc), dos_(dos) {}

  std::string ReadStdin() override;
  void WriteStdout(const std::string& bytes) override { dos_.WriteTo(kStdout, bytes); }
  void WriteStderr(const std::string& bytes) override { dos_.WriteTo(kStderr, bytes); }
  helpers::Key ReadKey(long timeoutMs) override;
  uint32_t ClockMs() override { return uint32_t(pc_.UptimeUs() / 1000); }
  void Tone() override;
  int Rows() override { return pc_.Rows(); }
  int Columns() override { return pc_.Columns(); }
  bool ReadFile(const std::string& name, std::string& bytes) override { return dos_.ReadFile(name, bytes); }

 private:
  sim::SimPc& pc_;
  DosCalls& dos_;
};

}  // namespace batch
