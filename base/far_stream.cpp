/*
 * Moves the windows that Get empties and Put fills.
 */
#include "base/far_stream.h"

bool FarReader::Refill() {
  uint16_t room = uint16_t(0xFFFF - next);
  if (room == 0) return false;
  // From FFF0h room is 15, so the last window is short.
  fill = room < kStreamWindow ? uint8_t(room) : kStreamWindow;
  FarRead(FarPtr{seg, next}, window, fill);
  next = uint16_t(next + fill);
  pos = 0;
  return true;
}

void FarWriter::Flush() {
  FarWrite(FarPtr{seg, at}, window, pending);
  at = uint16_t(at + pending);
  pending = 0;
}
