// The master environment: the command interpreter's environment block,
// where a stored NAME=value is seen by the next batch line.
#pragma once

#include <stdint.h>

#include "common/text.h"

// Result codes of SetMasterVar.
enum : uint8_t {
  kEnvStored = 0,  // stored, replaced or removed
  kEnvNotAssignment = 1,
  kEnvNoRoom = 2,   // not found, or no room
  kEnvNoBlock = 3,  // the block address found is 0
};

// Segment of the master block, set by MasterEnvSize.
extern uint16_t MasterEnvSegment;

// Stores NAME=value (an empty value removes NAME) by rebuilding the master
// block from the program's own environment. Nothing is written unless the
// whole result fits.
uint8_t SetMasterVar(const Text& assignment);

// The primary shell's prefix (the first one that is its own parent within
// eight steps up the chain); false when there is none.
bool FindShellPrefix(uint16_t& psp);
uint16_t MasterEnvSize();
uint16_t MasterEnvUsed();
void SplitAssignment(const Text& text, Text& name, Text& value);
