#!/bin/sh
# Builds the programs and serves the page that runs them, with the demo,
# in DOSBox-X compiled to WebAssembly: open the address it prints (by
# default http://127.0.0.1:8080/). Options go to web/serve.js (--port N).
set -eu
cd "$(dirname "$0")/.."
tools/build.sh >/dev/null
if [ ! -d tools/dosboxx/node_modules/emulators ]; then
  (cd tools/dosboxx && npm ci --silent --no-audit --no-fund)
fi
exec node web/serve.js "$@"
