#!/bin/sh
# Builds both: the host build (tests, tlvrun) and the DOS .COM files.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build/host -DCMAKE_BUILD_TYPE=Debug >/dev/null
make -s -C build/host -j"$(nproc)"
echo "DOS build (tiny-model .COM files):"
make -s -f tools/dos.mk
