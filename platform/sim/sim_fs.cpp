// The simulated PC's file system. (Drives and files are being built; until
// then no file service is answered.)
#include "platform/sim/sim_fs.h"

namespace sim {

struct SimFs::Drive {};

SimFs::SimFs() {}
SimFs::~SimFs() {
  for (Drive* d : owned_) delete d;
}
void SimFs::AddDrive(char, bool) {}
void SimFs::RemoveDrive(char) {}
void SimFs::SetReady(char, bool) {}
void SimFs::AddFile(const std::string&, uint32_t, uint8_t) {}
void SimFs::AddDirectory(const std::string&, uint8_t) {}
void SimFs::SetCurrentDrive(char letter) { current_ = letter; }
void SimFs::SetCurrentDirectory(char, const std::string&) {}
void SimFs::MapHostDirectory(char, const std::string&) {}
bool SimFs::Handle(SimPc&, Regs&) { return false; }

}  // namespace sim
