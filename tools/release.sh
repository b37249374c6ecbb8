#!/bin/sh
# Makes the release, dist/tolvane.zip, from a fresh build: the three .COM
# files, README.TXT and the example batch files (tools/release/release.py).
set -eu
cd "$(dirname "$0")/.."
tools/build.sh >/dev/null
exec python3 tools/release/release.py "$@"
