#!/bin/sh
# Builds everything and runs the demo batch file, examples/DEMO.BAT, on the
# simulated PC: live on this terminal when there is one (arrows and Enter
# pick, Esc leaves the menu, Ctrl-C leaves the runner), headless otherwise,
# with the keys of tools/demo.keys and every screen printed as the demo
# waits for a key.
set -eu
cd "$(dirname "$0")/.."
tools/build.sh >/dev/null
if [ -t 0 ] && [ -t 1 ]; then
  exec build/host/tlvbatch examples/DEMO.BAT
fi
exec build/host/tlvbatch --headless --screens --keys-file tools/demo.keys examples/DEMO.BAT
