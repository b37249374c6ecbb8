#!/bin/sh
# Builds everything and shows the programs at work on the simulated PC,
# in colour on this terminal.
set -eu
cd "$(dirname "$0")/.."
tools/build.sh
run=build/host/tlvrun
show() {
  printf '\n\033[1m$ %s\033[0m\n' "$*"
  "$run" --show "$@" || true
}
show TLVSCR
show TLVSCR /SHORT
show --keys 1C0D TLVSCR /ALL
show --keys 011B --cursor 1 25 TLVSCR /ALL

# The file program answers into the master environment; this shows the
# environment after each run, with this folder mapped as drive C:.
showenv() {
  printf '\n\033[1m$ %s\033[0m\n' "$*"
  "$run" --show-env --drive-dir "C=$(pwd)" "$@" || true
}
showenv TLVFILE FILEEXT C:\\DOS\\COMMAND.COM
showenv TLVFILE FILEDIR c:\\my.dir\\file
showenv TLVFILE FILESIZE README.MD
showenv TLVFILE GETFATTRIB README.MD
showenv TLVFILE LASTDRIVE
show TLVFILE
