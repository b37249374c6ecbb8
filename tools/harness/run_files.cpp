/*
 * Moves whole files between the host and memory in binary, so line ends stay as they are, and
 * formats a run's environment and result as text.
 */
#include "tools/harness/run_files.h"

#include <fstream>
#include <iterator>

namespace harness {

bool ReadHostFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return true;
}

bool WriteOutput(const std::string& path, const std::string& bytes, std::ostream& out) {
  if (path == "-") {
    out << bytes << std::flush;
    return true;
  }
  std::ofstream f(path, std::ios::binary);
  f << bytes;
  // Closed before the test, because buffered bytes may reach the disk only now and a failure then
  // shows in the stream's state.
  f.close();
  return bool(f);
}

std::string EnvText(const std::vector<std::string>& vars) {
  std::string s;
  for (const std::string& v : vars) s += v + "\n";
  return s;
}

std::string ResultText(int errorLevel, const std::string& stopped) {
  return "errorlevel=" + std::to_string(errorLevel) + "\nstopped=" + stopped + "\n";
}

}  // namespace harness
