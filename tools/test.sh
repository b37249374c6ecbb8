#!/bin/sh
# Runs every test: the host tests on the simulated PC, then the real-DOS
# check under DOSBox and DOSBox-X. It installs what they need and is
# missing first (tools/setup.sh test).
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh test
echo "Build (host with sanitizers in build/host, the .COM files in build/dos):"
tools/build.sh
echo "Layer check:"
python3 tests/check_layers.py
python3 tests/check_layers.py --self-test
echo "Host tests:"
# Through a log: a pipe into tail would hide a failing ctest.
if ! (cd build/host && ctest --output-on-failure -j"$(nproc)" >../host-tests.log 2>&1); then
  cat build/host-tests.log
  exit 1
fi
tail -3 build/host-tests.log
# The README's first command as a newcomer runs it: its own build (the
# runner alone, optimised, no tests), then the demo headless to its last
# screen.
echo "The demo:"
if ! tools/demo.sh </dev/null >build/demo-run.log 2>&1 || ! grep -q "Thank you for trying Tolvane" build/demo-run.log; then
  tail -40 build/demo-run.log
  exit 1
fi
echo "ran to its end"
echo "Fuzzing (bounded, fixed seed):"
if ! tools/fuzz.sh >build/fuzz.log 2>&1; then
  tail -60 build/fuzz.log
  exit 1
fi
grep -E '^#[0-9]+[[:space:]]+DONE' build/fuzz.log
if [ ! -d tools/dosboxx/node_modules ]; then
  (cd tools/dosboxx && npm ci --silent --no-audit --no-fund)
fi
echo "DOSBox-X runner tests:"
if ! node --test tools/dosboxx >build/runner-test.log 2>&1; then
  cat build/runner-test.log
  exit 1
fi
grep -E '^# (pass|fail)' build/runner-test.log
if [ ! -d web/node_modules/playwright-core ]; then
  (cd web && npm ci --silent --no-audit --no-fund)
fi
echo "The page in a browser:"
if ! node --test web/test >build/web-test.log 2>&1; then
  cat build/web-test.log
  exit 1
fi
grep -E '^# (pass|fail)|SKIP' build/web-test.log
echo "Real-DOS check:"
python3 tests/dos/check.py --engine all
echo "Batch files under DOSBox and tlvbatch:"
python3 tools/batch/dosbox_compare.py
# The shell corpus (tests/shell/): each case's batch file under DOSBox,
# DOSBox-X and tlvbatch, screen, drive C:, environment and ERRORLEVEL.
echo "Shell corpus:"
python3 tools/shell_corpus/run.py
# The release as a DOS user unpacks it: its programs, from a fresh folder,
# pass a scenario of the real-DOS check.
echo "Release:"
python3 tools/release/release.py >/dev/null
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
(cd "$fresh" && unzip -q "$OLDPWD/dist/tolvane.zip")
python3 tests/dos/check.py --engine dosbox --programs "$fresh" --only 'file-extension-seen-by-the-next-line'
