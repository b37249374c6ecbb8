#!/bin/sh
# Builds both: the host build (tests, tlvrun) and the DOS .COM files.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build/host -DCMAKE_BUILD_TYPE=Debug >/dev/null
# The machine may report more processors than it runs at once; TLV_JOBS
# overrides the default of two.
make -s -C build/host -j"${TLV_JOBS:-2}"
echo "DOS build (tiny-model .COM files):"
make -s -f tools/dos.mk
