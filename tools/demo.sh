#!/bin/sh
# Runs the demo batch file, examples/DEMO.BAT, on the simulated PC: live on
# this terminal when there is one (arrows and Enter pick, Esc leaves the
# menu, Ctrl-C leaves the runner), headless otherwise, with the keys of
# tools/demo.keys and every screen printed as the demo waits for a key.
#
# It installs what the build needs and is missing (tools/setup.sh demo),
# then builds only the batch runner, optimised and without sanitizers, in
# build/demo, on all the machine's cores (TLV_JOBS=N for another number).
# The .COM files are not needed: the runner runs the programs in-process.
set -eu
cd "$(dirname "$0")/.."
tools/setup.sh demo
jobs=${TLV_JOBS:-$(nproc)}
log=build/demo-build.log
mkdir -p build
start=$(date +%s)
[ -f build/demo/CMakeCache.txt ] || echo "demo: configuring the build in build/demo" >&2
if ! cmake -S . -B build/demo -DCMAKE_BUILD_TYPE=Release -DTLV_SANITIZE=OFF -DTLV_TESTS=OFF >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
# make's own progress, a line a quarter; nothing when all is built. Its
# exit code comes through a file, past the pipe. (read takes the lines as
# they come, where awk may wait for a block of them.)
progress() {
  mark=25
  started=""
  while IFS= read -r line; do
    case $line in
      "["*"%] Building"*)
        if [ -z "$started" ]; then
          echo "demo: building the batch runner in build/demo (optimised, $jobs jobs)" >&2
          started=yes
        fi
        p=${line#\[}
        p=${p%%\%*}
        p=$((p + 0))
        if [ "$p" -ge "$mark" ]; then
          printf 'demo: %3d%%\n' "$p" >&2
          mark=$((p / 25 * 25 + 25))
        fi
        ;;
    esac
  done
}
status=$(mktemp)
trap 'rm -f "$status"' EXIT
{
  if make -C build/demo -j"$jobs" tlvbatch 2>&1; then echo 0 >"$status"; else echo $? >"$status"; fi
} | tee -a "$log" | progress
if [ "$(cat "$status")" -ne 0 ]; then
  grep -E "error|Error" "$log" | head -20 >&2
  echo "demo: the build failed; all of it is in $log" >&2
  exit 1
fi
if grep -q "Building" "$log"; then
  echo "demo: built in $(($(date +%s) - start)) s" >&2
fi
if [ -t 0 ] && [ -t 1 ]; then
  exec build/demo/tlvbatch examples/DEMO.BAT
fi
exec build/demo/tlvbatch --headless --screens --keys-file tools/demo.keys examples/DEMO.BAT
