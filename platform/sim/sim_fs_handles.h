// The part of the simulated DOS's handles that its file services share
// (sim_fs_handles.cpp has the tables and the devices).
#pragma once

#include <string>

namespace sim {

class SimPc;

// The device a path's last element names, whatever its extension: "NUL",
// "CON", "COM1" to "COM4" (AUX as COM1), "LPT1" to "LPT3" (PRN as LPT1);
// empty for a file's name.
std::string DeviceNamed(const std::string& last);

// Bytes to the screen as DOS's CON driver writes them: through the video
// BIOS teletype, a tab as blanks to the next multiple of eight columns.
void WriteConsole(SimPc& pc, const std::string& bytes);

}  // namespace sim
