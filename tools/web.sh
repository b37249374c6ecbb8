#!/bin/sh
# Builds the programs and serves the page that runs them, with the demo,
# in DOSBox-X compiled to WebAssembly.
set -eu
usage() {
  cat <<'USAGE'
usage: tools/web.sh [--port N] [--host ADDRESS]

Builds the programs, then serves the page that runs the real .COM files and
the example batch files in DOSBox-X compiled to WebAssembly. Open the address
it prints: http://127.0.0.1:8080/ unless told otherwise.

  --port N          the port to serve on (default 8080; 0 picks a free one)
  --host ADDRESS    the address to listen on (default 127.0.0.1, this machine)
  -h, --help        this text
USAGE
}
# The options are checked before the build, which takes a while.
bad() {
  echo "tools/web.sh: $1" >&2
  usage >&2
  exit 2
}
n=$#
while [ "$n" -gt 0 ]; do
  case $1 in
    -h|--help) usage; exit 0 ;;
    --port|--host)
      [ "$n" -ge 2 ] || bad "$1 needs a value"
      if [ "$1" = --port ]; then
        case $2 in ''|*[!0-9]*) bad "--port wants a number, 0 to 65535" ;; esac
      fi
      set -- "$@" "$1" "$2"; shift 2; n=$((n - 2)) ;;
    *) bad "unknown option $1" ;;
  esac
done
cd "$(dirname "$0")/.."
tools/build.sh >/dev/null
if [ ! -d tools/dosboxx/node_modules/emulators ]; then
  (cd tools/dosboxx && npm ci --silent --no-audit --no-fund)
fi
exec node web/serve.js "$@"
