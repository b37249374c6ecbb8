// The program's own heap, over the memory the platform gives it: cell
// blocks and popup records live here for the length of a command.
#pragma once

#include <stdint.h>

// Every block free again: the start of the run.
void HeapStart();

// The most bytes one request can get now.
uint16_t LargestFreeBlock();

// A block of `bytes`, aligned for any object. The request is compared with
// the largest free block first: when that is smaller, the result is null
// and nothing changes.
void* HeapTake(uint32_t bytes);
// Gives a block back; null is ignored.
void HeapGive(void* block);
