// The inside of the simulated file system, shared by its set-up and tree
// (sim_fs.cpp) and its int 21h services (sim_fs_services.cpp).
#pragma once

#include <stdint.h>
#include <time.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sim/sim_fs.h"
#include "platform/sim/sim_fs_names.h"

namespace sim {

// DOS error codes the services give.
enum : uint16_t {
  kBadFunction = 0x01,
  kNoFile = 0x02,
  kNoPath = 0x03,
  kNoHandle = 0x04,
  kDenied = 0x05,
  kBadHandle = 0x06,
  kBadMode = 0x0C,
  kBadDrive = 0x0F,
  kNotSameDevice = 0x11,
  kCurrentDirectory = 0x10,
  kNoMoreFiles = 0x12,
  kNotReady = 0x15,
};

// 1 January 2026, 12:00, in DOS form: the stamp of every file the model makes.
constexpr uint16_t kStampDate = ((2026 - 1980) << 9) | (1 << 5) | 1;
constexpr uint16_t kStampTime = 12 << 11;

// The job file table in the prefix: one byte per handle, FFh for a free one.
using psp::kJobFileTable;
constexpr uint8_t kHandles = 20;
constexpr uint8_t kFirstFileHandle = 5;  // 0 to 4 are the standard devices
constexpr uint8_t kFreeSlot = 0xFF;

constexpr size_t kPathMax = 127;  // a longer ASCIIZ path is refused

// What 36h reports: 4 KiB clusters, 64 MiB a drive. Writes past that are a
// full disk.
constexpr uint16_t kSectorsPerCluster = 8, kBytesPerSector = 512, kTotalClusters = 16384;
constexpr uint32_t kClusterBytes = uint32_t(kSectorsPerCluster) * kBytesPerSector;
constexpr uint32_t kDriveBytes = kClusterBytes * kTotalClusters;

// A host file's modification time as DOS stamps a file (local time; a
// time before 1980 reads as 1 January 1980).
void StampOf(time_t when, uint16_t& date, uint16_t& time);
// A path name as the services take it: a longer one is refused.
std::string PathAt(const SimPc& pc, uint16_t seg, uint16_t off);

struct SimFs::Node {
  std::string name;  // "NAME.EXT"; empty for a root
  uint8_t attr = fsname::kDirectory;
  uint32_t size = 0;
  std::string data;  // bytes past its end and up to `size` read as zeros
  uint16_t date = kStampDate, time = kStampTime;
  Node* parent = nullptr;
  std::vector<std::unique_ptr<Node>> children;  // in the order made, as a directory lists them
  std::string hostPath;
  bool hostRead = false;  // a host folder listed, a host file's bytes loaded
};

struct SimFs::Drive {
  char letter = 0;
  bool ready = true;
  bool host = false;
  uint64_t room = UINT64_MAX;  // bytes writes may still add
  std::string label;           // the volume label; empty for none
  uint32_t serial = 0x1A2B3C4D;
  Node root;
  std::string cwd;  // as 47h gives it: "" for the root, "DOS\\UTIL" below
};

struct SimFs::Where {
  uint16_t error = 0;  // 03h for a bad drive or directory part, 15h not ready
  char drive = 0;
  Drive* d = nullptr;
  Node* dir = nullptr;  // the directory the last element lies in
  std::string dirPath;  // that directory as 47h would give it
  std::string last;     // the last element as written; empty when there is none
};

// The answer of a service: carry clear, or carry and DOS's error in AX.
inline void Ok(Regs& r) { r.flags = uint16_t(r.flags & ~kFlagCarry); }
inline void Fail(Regs& r, uint16_t error) {
  r.ax = error;
  r.flags |= kFlagCarry;
}

}  // namespace sim
