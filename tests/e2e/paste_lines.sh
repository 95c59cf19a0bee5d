#!/bin/bash
# Bracketed paste of several lines: terminals send a line break inside a
# paste as CR (tmux too); the editor makes separate lines of them and never
# stores a CR byte in the text.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/_lib.bash"

printf 'end\n' > "$E2E_WORK/paste.asm"
start_zarn paste.asm
wait_for "end"
"${E2E_TMUX[@]}" set-buffer -b qa $'first line\nsecond line\n'
"${E2E_TMUX[@]}" paste-buffer -p -b qa
wait_for "second line"
send F2
printf 'first line\nsecond line\nend\n' > "$E2E_ROOT/paste.want"
same_file "$E2E_WORK/paste.asm" "$E2E_ROOT/paste.want" ||
    fail "saved text: $(od -c "$E2E_WORK/paste.asm" | head -3)"
send M-x
code=$(wait_exit)
[[ "$code" == 0 ]] || fail "exit code $code"
echo PASS
