// First fit over one stretch of memory. Every block starts with a header
// of one grain holding its size with the header; bit 0 marks it taken.
// Blocks given back join their free neighbours at the next search, which
// every request begins with.
#include "toolkit/heap.h"

#include "platform/platform.h"

namespace {

constexpr uint16_t kGrain = alignof(void*);  // keeps every block aligned
constexpr uint16_t kTaken = 1;
static_assert(kGrain >= 2 && (kGrain & (kGrain - 1)) == 0, "the taken bit needs even sizes");

uint8_t* Base;
uint16_t Bytes;

uint16_t& Header(uint16_t at) { return *reinterpret_cast<uint16_t*>(Base + at); }

}  // namespace

void HeapStart() {
  Base = HeapMemory(Bytes);
  Bytes = uint16_t(Bytes & ~(kGrain - 1));
  if (Bytes >= kGrain) Header(0) = Bytes;
}

namespace {

// The size of the block at `at` once the free blocks right after it have
// joined it, if it is free itself.
uint16_t Joined(uint16_t at) {
  uint16_t size = Header(at);
  if (size & kTaken) return size;
  for (uint16_t next = uint16_t(at + size); next < Bytes && !(Header(next) & kTaken); next = uint16_t(at + size)) {
    size = uint16_t(size + Header(next));
  }
  Header(at) = size;
  return size;
}

}  // namespace

uint16_t LargestFreeBlock() {
  uint16_t best = 0;
  for (uint16_t at = 0; at < Bytes;) {
    uint16_t size = Joined(at);
    if (!(size & kTaken) && size - kGrain > best) best = uint16_t(size - kGrain);
    at = uint16_t(at + (size & ~kTaken));
  }
  return best;
}

// The first block that holds the request once joined with the free ones
// behind it: the one a search over a fully joined heap would find, as a
// block's joining looks only at the blocks after it.
void* HeapTake(uint32_t bytes) {
  if (bytes > 0xFFFFu - 2 * kGrain) return nullptr;
  uint16_t need = uint16_t((bytes + kGrain - 1) / kGrain * kGrain + kGrain);
  for (uint16_t at = 0; at < Bytes;) {
    uint16_t size = Joined(at);
    if (!(size & kTaken) && size >= need) {
      if (size - need >= kGrain) {
        Header(uint16_t(at + need)) = uint16_t(size - need);
        size = need;
      }
      Header(at) = uint16_t(size | kTaken);
      return Base + at + kGrain;
    }
    at = uint16_t(at + (size & ~kTaken));
  }
  return nullptr;
}

void HeapGive(void* block) {
  if (block == nullptr) return;
  uint16_t at = uint16_t(static_cast<uint8_t*>(block) - Base - kGrain);
  Header(at) = uint16_t(Header(at) & ~kTaken);
}
