#!/bin/bash
# Window|Close all closes every file window, asking about a modified one.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/_lib.bash"

printf 'one:  ret\n' > "$E2E_WORK/one.asm"
printf 'two:  ret\n' > "$E2E_WORK/two.asm"

start_zarn one.asm two.asm
wait_for "two.asm"
send -l "Z"
wait_for "Ztwo:"
send M-w
wait_for "Close all"
send Down Down Enter
wait_for "has been modified. Save?" 5
send M-y
wait_gone "one.asm" 5
wait_gone "two.asm" 5
[[ "$(head -c 4 "$E2E_WORK/two.asm")" == "Ztwo" ]] || fail "two.asm not saved"
send M-x
code=$(wait_exit)
[[ "$code" == 0 ]] || fail "exit code $code"
echo PASS
