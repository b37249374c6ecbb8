#!/bin/sh
# Writes the fuzz target's seed corpus, tests/fuzz/corpus/, from the
# readable seeds in tests/fuzz/seeds.txt: after a change of either or of
# the input format (tools/fuzz/scenario.h). The host tests check that the
# two agree.
set -eu
cd "$(dirname "$0")/../.."
cmake -S . -B build/host -DCMAKE_BUILD_TYPE=Debug >/dev/null
make -s -C build/host -j"${TLV_JOBS:-2}" fuzzcase >/dev/null
build/host/fuzzcase make tests/fuzz/seeds.txt tests/fuzz/corpus
