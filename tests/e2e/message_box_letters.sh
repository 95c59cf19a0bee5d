#!/bin/bash
# In a message box the buttons answer to their plain letters, the focused
# first button (Yes) included: Y in the save question saves the file.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/_lib.bash"

printf 'start:  ret\n' > "$E2E_WORK/keep.asm"

start_zarn keep.asm
wait_for "start:  ret"
send -l "Q"
wait_for "Qstart:"
send M-F3
wait_for "has been modified. Save?" 5
send -l "y"
wait_gone "has been modified. Save?" 5
wait_gone "keep.asm" 5
[[ "$(head -c 6 "$E2E_WORK/keep.asm")" == "Qstart" ]] || fail "Y did not save"
send M-x
code=$(wait_exit)
[[ "$code" == 0 ]] || fail "exit code $code"
echo PASS
