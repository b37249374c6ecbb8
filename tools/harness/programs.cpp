#include "tools/harness/programs.h"

#include <iterator>

#include "file/file_program.h"
#include "screen/screen_program.h"
#include "system/system_program.h"
#include "tools/harness/upper.h"

namespace harness {

namespace {

// One row a program. tests/programs_test.cpp holds this list against the
// programs the DOS build makes.
const Program kPrograms[] = {
    {"TLVSCR", ScreenProgram, ScreenProgramTable},
    {"TLVFILE", FileProgram, FileProgramTable},
    {"TLVSYS", SystemProgram, SystemProgramTable},
};

}  // namespace

std::vector<Program> Programs() { return std::vector<Program>(std::begin(kPrograms), std::end(kPrograms)); }

const Program* FindProgram(const std::string& name) {
  std::string upper = Upper(name);
  if (upper.size() > 4 && upper.compare(upper.size() - 4, 4, ".COM") == 0) upper.resize(upper.size() - 4);
  for (const Program& p : kPrograms) {
    if (upper == p.name) return &p;
  }
  return nullptr;
}

}  // namespace harness
