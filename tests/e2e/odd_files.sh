#!/bin/bash
# Files that are not regular files never hold up the start: a FIFO named on
# the command line (open() would wait for a writer) is reported by name with
# the read error, and the desktop comes up.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/_lib.bash"

mkfifo "$E2E_WORK/pipe.asm"
start_zarn pipe.asm
wait_for "Error reading file" 5
screen | grep -qF "pipe.asm" || fail "the FIFO is not named"
send Enter
wait_gone "Error reading file"
wait_for "F10 Menu"
send M-x
code=$(wait_exit)
[[ "$code" == 0 ]] || fail "exit code $code"
echo PASS
