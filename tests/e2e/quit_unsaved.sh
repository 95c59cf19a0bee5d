#!/bin/bash
# Quitting with a modified window asks "has been modified. Save?" first:
# Cancel keeps Zarn running, No quits and leaves the file as it was.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/_lib.bash"

printf 'start:  ret\n' > "$E2E_WORK/keep.asm"
cp "$E2E_WORK/keep.asm" "$E2E_ROOT/keep.orig"

start_zarn keep.asm
wait_for "start:  ret"
send -l "X"
wait_for "Xstart:"
send M-x
wait_for "has been modified. Save?" 5
send Escape
wait_gone "has been modified. Save?"
[[ -s "$E2E_ROOT/exit" ]] && fail "Cancel ended Zarn"
wait_for "Xstart:"
send M-x
wait_for "has been modified. Save?" 5
send M-n
code=$(wait_exit)
[[ "$code" == 0 ]] || fail "exit code $code"
cmp -s "$E2E_WORK/keep.asm" "$E2E_ROOT/keep.orig" || fail "No changed the file"
echo PASS
