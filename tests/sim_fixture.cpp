#include "tests/sim_fixture.h"

#include "common/program.h"
#include "platform/platform.h"
#include "screen/screen_program.h"

sim::RunResult SimTest::RunCore(const std::function<void()>& body, const std::string& tail) {
  return pc.Run(
      [&] {
        ProgramStart();
        body();
        EndProgram(0);
      },
      tail);
}

sim::RunResult SimTest::RunScreenProgram(const std::string& tail) {
  return pc.Run([] { ScreenProgram(); }, tail);
}

std::string SimTest::Row(int r) const {
  std::string s = pc.RowText(r - 1);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
