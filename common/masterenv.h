// The master environment: the command interpreter's environment block,
// where a stored NAME=value is seen by the next batch line.
#pragma once

#include <stdint.h>

#include "base/text.h"

// Result codes of SetMasterVar.
enum : uint8_t {
  kEnvStored = 0,  // stored, replaced or removed
  kEnvNotAssignment = 1,
  kEnvNoRoom = 2,   // not found, or no room
  kEnvNoBlock = 3,  // the block address found is 0
};

// Where the master block lies; a size of 0 when it is not found.
struct MasterBlock {
  uint16_t segment;
  uint16_t size;  // bytes
};

// Stores NAME=value (an empty value removes NAME) by rebuilding the master
// block from the program's own environment. Nothing is written unless the
// whole result fits.
uint8_t SetMasterVar(const Text& assignment);

// How every command hands its answer to the batch file: `prefix` is the
// name, in capitals, and "=" ("ASK=", "SET FATTR="). A store that fails
// stays silent.
void StoreAnswer(const char* prefix, const Text& value);

// The primary shell's prefix (the first one that is its own parent within
// eight steps up the chain); false when there is none.
bool FindShellPrefix(uint16_t& psp);
MasterBlock FindMasterEnv();
uint16_t MasterEnvSize();
// Bytes in use, the double zero included; 0 when the block is not found.
uint16_t MasterEnvUsed();
void SplitAssignment(const Text& text, Text& name, Text& value);
