// A host folder as a drive of the simulated PC: copied in before the run,
// and with --write made to match the drive again after it.
#pragma once

#include <stdint.h>

#include <map>
#include <string>

#include "platform/sim/sim_fs.h"

namespace batch {

// A name DOS can hold: up to eight characters, a dot and up to three.
bool IsDosName(const std::string& name);

// What a copy took from the host: each DOS path as SimFs::Contents names
// it, with the host path it came from and the bytes it had (empty for a
// folder), so that only what the run changed is written back.
struct HostCopy {
  struct Item {
    std::string hostPath;
    bool directory;
    std::string bytes;
  };
  std::string root;  // the host folder, as given
  std::map<std::string, Item> items;
};

// The default limit on a folder copied as a drive: a small disk's worth.
constexpr uint32_t kDefaultMaxMiB = 32;

// Copies the files and folders under `dir` with DOS names (8.3, shown in
// capitals) into an in-memory drive `letter`: the programs may write there
// as on any disk, and nothing they write reaches the host. Each keeps its
// host file's date and time, as a folder mounted in DOSBox shows them.
// Other names are left out. False with the reason when the folder cannot be read or holds
// more than `maxMiB` MiB (the message names the folder and the option
// that lifts the limit). `copy` records what was taken.
bool CopyHostFolder(sim::SimFs& fs, char letter, const std::string& dir, uint32_t maxMiB, HostCopy& copy,
                    std::string& why);

// Makes the host folder of `copy` hold what drive `letter` holds now:
// files the run changed or made are written, files and folders it removed
// are removed (a host folder that still holds names DOS cannot see stays).
// Names the copy left out are never touched. False with the first reason
// a change could not be made.
bool WriteBack(sim::SimFs& fs, char letter, const HostCopy& copy, std::string& why);

}  // namespace batch
