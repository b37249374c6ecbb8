#!/bin/sh
# Runs every test: the host tests on the simulated PC, then the real-DOS
# check under DOSBox and DOSBox-X.
set -eu
cd "$(dirname "$0")/.."
tools/build.sh
echo "Host tests:"
(cd build/host && ctest --output-on-failure -j"$(nproc)" | tail -3)
if ! command -v dosbox >/dev/null 2>&1; then
  echo "dosbox is missing: install the Debian package dosbox (.ci/run does)" >&2
  exit 1
fi
if [ ! -d tools/dosboxx/node_modules ]; then
  (cd tools/dosboxx && npm ci --silent --no-audit --no-fund)
fi
echo "DOSBox-X runner tests:"
if ! node --test tools/dosboxx >build/runner-test.log 2>&1; then
  cat build/runner-test.log
  exit 1
fi
grep -E '^# (pass|fail)' build/runner-test.log
echo "Real-DOS check:"
python3 tests/dos/check.py --engine all
