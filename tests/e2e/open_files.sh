#!/bin/bash
# Files named on the command line: a name without extension opens NAME.asm,
# a directory with a trailing slash opens its files, at most fifteen.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/_lib.bash"

printf 'start:  mov ax, 4C00h\n        int 21h\n' > "$E2E_WORK/prog.asm"
start_zarn prog
wait_for "prog.asm"
wait_for "mov ax, 4C00h"
send M-x
code=$(wait_exit)
[[ "$code" == 0 ]] || fail "exit code $code"

# File|Open (F3): the dialog opens and Esc closes it; typing a name opens it.
new_server
start_zarn
wait_for "F10 Menu"
send F3
wait_for "Open file"
send Escape
wait_gone "Open file"
send F3
wait_for "Open file"
send -l "prog.asm"
send Enter
wait_gone "Open file"
wait_for "mov ax, 4C00h"
send M-x
code=$(wait_exit)
[[ "$code" == 0 ]] || fail "exit code $code"

new_server
mkdir -p "$E2E_WORK/src"
for i in $(seq -w 1 20); do echo "; file $i" > "$E2E_WORK/src/f$i.asm"; done
start_zarn src/
# The fifteenth file's window lies on top; the sixteenth is not opened.
wait_for "f15.asm"
wait_for "; file 15"
screen | grep -qF "f16.asm" && fail "a sixteenth file was opened"
# Alt+3 brings window 3 (the third file) to the front.
send M-3
wait_for "; file 03"
send M-x
code=$(wait_exit)
[[ "$code" == 0 ]] || fail "exit code $code"
echo PASS
