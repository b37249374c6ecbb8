// The simulated PC's audit of a run's memory: the regions a program may
// write (itself, or through a BIOS or DOS request), and the record of every
// access elsewhere.
#include "platform/handlers.h"
#include "platform/pc.h"
#include "platform/sim/sim_pc.h"

namespace sim {

namespace {

constexpr uint32_t kVideoStart = 0xA0000, kVideoEnd = 0xC0000;
constexpr uint16_t kPrefixBytes = 0x100;
constexpr size_t kStraysKept = 16;
// The vectors the run time takes over and gives back.
const uint8_t kHandlerVectors[] = {ivt::kCtrlBreak, ivt::kCtrlC, ivt::kCriticalError};

uint32_t Linear(uint16_t seg, uint16_t off) { return ((uint32_t(seg) << 4) + off) & 0xFFFFF; }

bool Within(uint32_t address, uint16_t seg, uint32_t bytes) {
  uint32_t start = uint32_t(seg) << 4;
  return address >= start && address < start + bytes;
}

}  // namespace

void SimPc::RecordStray(uint32_t address, bool write, bool byProgram) {
  ++strayCount_;
  if (strays_.size() < kStraysKept) strays_.push_back({address, write, byProgram});
}

void SimPc::AuditWrite(uint32_t address, bool byProgram) {
  if (Within(address, bda::kSeg, 0x100)) return;
  // The BIOS may write any of its video memory (a mode set clears it all);
  // the program's own writes stay on the screen it sees.
  if (byProgram ? Within(address, VideoSeg(), uint32_t(Rows()) * video::kRowBytes)
                : address >= kVideoStart && address < kVideoEnd) {
    return;
  }
  if (FoundEnvBytes() != 0 && Within(address, FoundEnvSeg(), FoundEnvBytes())) return;
  if (Within(address, ProgramPsp(), kPrefixBytes) || Within(address, TransferArea().seg, ::kTransferBytes)) return;
  for (uint8_t v : kHandlerVectors) {
    if (address >= v * 4u && address < v * 4u + 4) return;
  }
  RecordStray(address, true, byProgram);
}

// Under DOS the program's code and data follow its prefix in the same
// segment: no far read of the model may land there.
void SimPc::AuditRead(uint32_t address) {
  uint32_t segStart = uint32_t(ProgramPsp()) << 4;
  if (address >= segStart + kPrefixBytes && address < segStart + 0x10000) RecordStray(address, false, true);
}

uint8_t SimPc::ProgramPeek(uint16_t seg, uint16_t off) {
  uint32_t address = Linear(seg, off);
  if (auditing_) AuditRead(address);
  return mem_[address];
}

void SimPc::ProgramPoke(uint16_t seg, uint16_t off, uint8_t v) {
  uint32_t address = Linear(seg, off);
  if (auditing_) AuditWrite(address, true);
  mem_[address] = v;
}

}  // namespace sim
