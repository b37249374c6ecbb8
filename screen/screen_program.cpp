#include "screen/screen_program.h"

#include "common/program.h"
#include "screen/usage_text.h"

namespace {

// The commands join this table, in its order, as they are built; a word not
// in it shows the usage screen.
const Command kCommands[] = {
    {nullptr, nullptr},
};

}  // namespace

void ScreenProgram() {
  const Program program = {kCommands, 0, true, kScreenUsage};
  RunProgram(program);
}
