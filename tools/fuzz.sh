#!/bin/sh
# The fuzz target: builds it in build/fuzz with clang and libFuzzer, then
# runs it from the seed corpus in tests/fuzz/corpus on one core.
#
#   tools/fuzz.sh              the bounded run of tools/test.sh: a fixed
#                              seed and number of inputs (TLV_FUZZ_RUNS,
#                              12,000), about a minute, never past 80 s
#   tools/fuzz.sh 600          fuzz for 600 seconds
#   tools/fuzz.sh 600 ARGS...  with libFuzzer options of your own added
#
# New inputs go to build/fuzz/corpus (emptied for the bounded run, kept
# for the timed ones, which go on from it), a fault to build/fuzz/crash-*:
# `build/host/fuzzcase show FILE` prints an input in the readable form,
# `build/host/fuzzcase check FILE` runs it again.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-}
[ $# -gt 0 ] && shift
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTLV_FUZZ=ON >/dev/null
make -s -C build/fuzz -j"${TLV_JOBS:-2}" tlvfuzz
if [ -z "$seconds" ]; then
  rm -rf build/fuzz/corpus
  limit="-seed=1 -runs=${TLV_FUZZ_RUNS:-12000} -max_total_time=80"
else
  limit="-max_total_time=$seconds"
fi
mkdir -p build/fuzz/corpus
# Inputs past 8 KB add nothing a shorter one cannot hold (a kept screen
# takes 4 KB); a single input
# that runs 10 s of real time is a fault (a program spinning without
# asking the model for anything).
# shellcheck disable=SC2086
exec build/fuzz/tlvfuzz $limit -max_len=8192 -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
  -artifact_prefix=build/fuzz/ "$@" build/fuzz/corpus tests/fuzz/corpus
