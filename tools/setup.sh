#!/bin/sh
# Installs the Debian packages a task needs and this machine lacks; says
# nothing when all are there, so every entry point can call it first.
#
#   tools/setup.sh demo   what tools/demo.sh needs: g++, make, CMake, libpng
#   tools/setup.sh test   what tools/test.sh and .ci/run need: the demo's,
#                         GoogleTest, clang with libFuzzer, Python 3,
#                         Node.js and npm, DOSBox, tmux, unzip, the console
#                         font, and Chromium where it can be had
#
# apt-get needs root: as another user it goes through sudo where there is
# one; without sudo it prints the line to run as root and stops.
set -eu
what=${1:-}
case $what in
  demo | test) ;;
  *)
    echo "usage: tools/setup.sh demo|test" >&2
    exit 2
    ;;
esac

need=""
want() { # PACKAGE, present when the test that follows holds
  pkg=$1
  shift
  "$@" >/dev/null 2>&1 || need="$need $pkg"
}
have() { command -v "$1"; }
exists() { ls "$@"; }

want g++ have g++
want make have make
want cmake have cmake
want libpng-dev exists /usr/include/png.h
if [ "$what" = test ]; then
  want python3 have python3
  want libgtest-dev exists /usr/include/gtest/gtest.h
  # The fuzz target: clang with libFuzzer's runtime.
  want clang have clang++
  want libclang-rt-dev exists /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a
  want nodejs have node
  want npm have npm
  want dosbox have dosbox
  # The batch runner's pictures take their glyphs from console-data's font.
  want console-data exists /usr/share/consolefonts/default8x16.psf.gz
  want tmux have tmux
  want unzip have unzip
fi
# The page's test runs in Debian's Chromium; where it cannot be installed
# that test says so and is skipped, so it is asked for apart.
browser=""
if [ "$what" = test ] && ! have chromium >/dev/null 2>&1; then
  browser=chromium
fi
[ -n "$need$browser" ] || exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif have sudo >/dev/null 2>&1; then
  as_root="sudo"
else
  echo "setup: missing:$need${browser:+ $browser}; as root, run" >&2
  echo "  apt-get update && apt-get install -y$need${browser:+ $browser}" >&2
  exit 1
fi
if ! have apt-get >/dev/null 2>&1; then
  echo "setup: missing:$need; this is no Debian machine: install them with its own packages" >&2
  exit 1
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
apt() {
  $as_root env DEBIAN_FRONTEND=noninteractive apt-get "$@" </dev/null >>"$log" 2>&1
}
echo "setup: updating the package lists" >&2
apt update -qq || {
  cat "$log" >&2
  exit 1
}
if [ -n "$need" ]; then
  echo "setup: installing$need" >&2
  apt install -y -qq $need || {
    tail -20 "$log" >&2
    echo "setup: apt-get install$need failed" >&2
    exit 1
  }
fi
if [ -n "$browser" ]; then
  echo "setup: installing $browser" >&2
  apt install -y -qq "$browser" || echo "setup: $browser could not be installed: the page's browser test will be skipped" >&2
fi
