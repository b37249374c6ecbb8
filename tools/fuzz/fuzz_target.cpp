// The libFuzzer entry: one input is one scenario (tools/fuzz/scenario.h),
// run on a fresh simulated PC; a fault aborts with the input in its
// readable form.
#include <stdio.h>
#include <stdlib.h>

#include "tools/fuzz/fuzz_run.h"
#include "tools/fuzz/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Scenario s = fuzz::Decode(data, size);
  fuzz::Verdict v = fuzz::RunScenario(s);
  if (!v.usable) return -1;  // a start state DOS cannot have: kept out of the corpus
  if (!v.fault.empty()) {
    fprintf(stderr, "\ntlvfuzz: %s: %s\n--- the input (tools/fuzz/fuzzcase show FILE gives it again):\n%s---\n",
            v.command.c_str(), v.fault.c_str(), fuzz::DescribeScenario(s).c_str());
    abort();
  }
  return 0;
}
