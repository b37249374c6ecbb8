// The simulated PC's drives and files: an in-memory DOS file system, with
// drives that are missing or not ready, and a host directory mapped as a
// drive for the terminal runner.
#pragma once

#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace sim {

class SimPc;

class SimFs {
 public:
  SimFs();

  // Drive letters A to Z. A new model has drive C: (ready, empty root) and
  // C: current with the root as its current directory.
  void AddDrive(char letter, bool ready = true);
  void RemoveDrive(char letter);
  void SetReady(char letter, bool ready);
  // Full paths such as "C:\\DOS\\COMMAND.COM"; missing directories are made.
  void AddFile(const std::string& path, uint32_t size, uint8_t attr = 0x20);
  void AddDirectory(const std::string& path, uint8_t attr = 0x10);
  void SetCurrentDrive(char letter);
  // Directory without drive, with leading backslash: "\\" or "\\DOS\\UTIL".
  void SetCurrentDirectory(char letter, const std::string& dir);
  // The files and folders under hostPath appear as the drive (read only).
  void MapHostDirectory(char letter, const std::string& hostPath);

  // The int 21h file and drive services; false when `r.ah` is none of them.
  bool Handle(SimPc& pc, Regs& r);

 private:
  struct Node;
  struct Drive;
  std::map<char, Drive*> drives_;
  std::vector<Drive*> owned_;
  char current_ = 'C';
  uint16_t dtaSeg_ = 0, dtaOff_ = 0x80;

 public:
  ~SimFs();
  SimFs(const SimFs&) = delete;
  SimFs& operator=(const SimFs&) = delete;
};

}  // namespace sim
