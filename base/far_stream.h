// Far memory read and written in order, a window of near memory at a time:
// one block copy per window instead of a platform call per byte, which on a
// slow machine costs more than the rest of a run.
#pragma once

#include <stdint.h>

#include "platform/platform.h"

constexpr uint8_t kStreamWindow = 128;

// Reads from `off` upwards; the last byte it gives is the one at FFFEh, so
// a block without its end stops at the top of its segment.
struct FarReader {
  uint16_t seg;
  uint16_t next;  // offset of the byte after the window
  uint8_t pos;
  uint8_t fill;
  uint8_t window[kStreamWindow];

  void Start(uint16_t segment, uint16_t off) {
    seg = segment;
    next = off;
    pos = fill = 0;
  }
  // The next byte, or -1 past FFFEh.
  int16_t Get() {
    if (pos == fill && !Refill()) return -1;
    return window[pos++];
  }
  bool Refill();
};

// Writes from offset 0 upwards; Flush writes what is still held.
struct FarWriter {
  uint16_t seg;
  uint16_t at;  // offset of window[0]
  uint8_t pending;
  uint8_t window[kStreamWindow];

  void Start(uint16_t segment) {
    seg = segment;
    at = 0;
    pending = 0;
  }
  void Put(uint8_t c) {
    window[pending++] = c;
    if (pending == kStreamWindow) Flush();
  }
  void Flush();
};
