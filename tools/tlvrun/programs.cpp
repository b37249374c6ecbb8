/*
 * Matches a program name in any case, with or without ".COM", and wraps the program's entry in a
 * callable.
 */
#include "tools/tlvrun/programs.h"

#include "base/text.h"
#include "file/file_program.h"
#include "screen/screen_program.h"
#include "system/system_program.h"

namespace tlvrun {

std::function<void()> ProgramByName(const std::string& name) {
  std::string upper;
  for (char c : name) upper += UpperChar(c);
  // A bare ".COM" is not longer than four characters and stays whole.
  if (upper.size() > 4 && upper.compare(upper.size() - 4, 4, ".COM") == 0) upper.resize(upper.size() - 4);
  if (upper == "TLVSCR") return [] { ScreenProgram(); };
  if (upper == "TLVFILE") return [] { FileProgram(); };
  if (upper == "TLVSYS") return [] { SystemProgram(); };
  return {};
}

}  // namespace tlvrun
