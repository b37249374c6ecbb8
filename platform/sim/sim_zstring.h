// Zero-ended strings in the simulated PC's memory, as DOS takes and gives
// path names: read by the services, written by a shell or a test.
#pragma once

#include <stdint.h>

#include <string>

namespace sim {

class SimPc;

// The string at seg:off up to its zero, at most `max` characters (a string
// without its zero in that reach ends there). Offsets wrap in the segment.
std::string ReadZ(const SimPc& pc, uint16_t seg, uint16_t off, size_t max);
// `s` and its zero at seg:off; a `field` longer than that is filled up with
// zeros, as DOS fills the name field of a transfer area.
void WriteZ(SimPc& pc, uint16_t seg, uint16_t off, const std::string& s, size_t field = 0);

}  // namespace sim
