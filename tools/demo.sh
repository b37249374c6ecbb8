#!/bin/sh
# Builds everything and shows the programs at work on the simulated PC,
# in colour on this terminal. A program's exit code is its answer and is
# shown; a command line tlvrun refuses, or a run the model has to stop,
# ends the demo with an error.
set -eu
cd "$(dirname "$0")/.."
tools/build.sh
run=build/host/tlvrun
result=build/demo-result.txt

# tlvrun writes its result file only for a run that went ahead: the exit
# code it ended with, and an empty failure unless the model stopped it.
demo() {
  rm -f "$result"
  status=0
  "$run" --result "$result" "$@" || status=$?
  if [ ! -f "$result" ] || ! grep -qx 'failure=' "$result" || ! grep -qx "exit=$status" "$result"; then
    echo "demo: tlvrun $* went wrong (exit code $status)" >&2
    exit 1
  fi
  if [ "$status" -ne 0 ]; then
    printf '(exit code %s)\n' "$status"
  fi
}

show() {
  printf '\n\033[1m$ %s\033[0m\n' "$*"
  demo --show "$@"
}
show TLVSCR
show TLVSCR /SHORT
show --keys 1C0D TLVSCR /ALL
show --keys 011B --cursor 1,25 TLVSCR /ALL

# The file program answers into the master environment; this shows the
# environment after each run, with this folder mapped as drive C:.
showenv() {
  printf '\n\033[1m$ %s\033[0m\n' "$*"
  demo --show-env --drive-dir "C=$(pwd)" "$@"
}
showenv TLVFILE FILEEXT C:\\DOS\\COMMAND.COM
showenv TLVFILE FILEDIR c:\\my.dir\\file
showenv TLVFILE FILESIZE README.MD
showenv TLVFILE GETFATTRIB README.MD
showenv TLVFILE LASTDRIVE
show TLVFILE

# The system program: a line typed at a prompt, words with capitals, and a
# part of the date.
show TLVSYS /SHORT
showenv --type "$(printf 'Jo Smith\r')" TLVSYS LINEIN 30 What is your name?
showenv TLVSYS PROPER mcDONALD o\'neil
showenv --date 1997-03-07 TLVSYS SPLITDATE D

# The screen program's prompts: a pick list whose choice is the exit code
# (Down, Down, Enter), a key out of a set, the clock in the corner, the date.
show --keys 5000,5000,1C0D TLVSCR MENU 10 5 4 Red Green Blue Yellow
showenv --type xn TLVSCR ASK YN
show --time 13:15:20 --keys 1579 TLVSCR CLOCK 14 yn
show --date 1997-03-07 --cursor 1,3 TLVSCR DATE 10 3 \$1E
