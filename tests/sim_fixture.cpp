/*
 * Runs a test's own code or a registered program on the fixture's one simulated PC, auditing the
 * memory accesses of the registered program, and reads back the screen and the environment that
 * the runs of one test share.
 */
#include "tests/sim_fixture.h"

#include "common/program.h"
#include "platform/platform.h"
#include "platform/sim/sim_env_block.h"
#include "tools/harness/programs.h"

namespace {

// Every program run keeps to the memory a program may touch (the bodies
// of RunCore are the tests' own, and may use any memory).
sim::RunResult Audited(const sim::RunResult& result) {
  // These failures are not fatal, so one run reports each stray in the list and the caller still
  // gets its result.
  for (const sim::StrayAccess& a : result.strays) {
    ADD_FAILURE() << (a.byProgram ? "the program " : "a service ") << (a.write ? "wrote " : "read ") << std::hex
                  << a.address << "h, outside what a run may touch";
  }
  return result;
}

}  // namespace

sim::RunResult SimTest::RunCore(const std::function<void()>& body, const std::string& tail) {
  return pc.Run(
      [&] {
        ProgramStart();
        body();
        EndProgram(0);
      },
      tail);
}

sim::RunResult SimTest::RunProgram(const std::string& name, const std::string& tail) {
  const harness::Program* program = harness::FindProgram(name);
  if (program == nullptr) {
    ADD_FAILURE() << "no program " << name << " in the registry";
    return sim::RunResult{};
  }
  return Audited(pc.Run(program->entry, tail));
}

std::string SimTest::Row(int r) const {
  // RowText counts from 0, so Row(1) asks for row 0; a row of spaces comes back empty.
  std::string s = pc.RowText(r - 1);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string SimTest::Var(const std::string& name) const {
  return sim::EnvBlock(pc.MasterVars()).Get(name).value_or("(unset)");
}
