// The host files a tool's run reads and writes, in the one form both
// tlvrun and tlvbatch use: the master environment as NAME=value lines and
// the result as errorlevel=N and stopped=REASON, the words of DOS's own
// ERRORLEVEL and of a run that did not reach its end.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace harness {

// A whole host file; false when it cannot be read.
bool ReadHostFile(const std::string& path, std::string& bytes);
// Writes a whole file, or to `out` for "-"; false when the file cannot be
// written.
bool WriteOutput(const std::string& path, const std::string& bytes, std::ostream& out);

// The master environment's strings, one a line (LF).
std::string EnvText(const std::vector<std::string>& vars);
// "errorlevel=N\nstopped=REASON\n"; REASON is empty for a run that ended.
std::string ResultText(int errorLevel, const std::string& stopped);

}  // namespace harness
