#!/bin/bash
# An edit while the program is stopped: the current line goes, the output
# window's title says the program is out of date, the next step says it
# once; Alt+L builds the program again and restarts it, which then ends
# with the edited exit code.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/debug_common.bash"
cat > "$E2E_WORK/ex.asm" <<'ASM'
        global  _start
        section .text
_start: mov     eax, 60
        mov     edi, 3
        syscall
ASM
start_zarn_tools ex.asm
wait_for "ex.asm"
send Down Down
wait_for " 3:1 "
send M-b
send C-F10
wait_for "Registers" 20
wait_colours "_start: mov" 0 "30 42"
send Down End BSpace
send -l 4
wait_for "mov     edi, 4"
wait_for "Program output - out of date (Alt+L)" 5
[[ "$(colours_at "_start: mov" 0)" == "30 42" ]] && fail "the current line stayed"
send C-F7
wait_for "program is out of date. Alt+L" 5
send Enter
wait_gone "program is out of date. Alt+L" 5
send M-l
if seen "Save it before building?" 5; then send y; fi
wait_colours "_start: mov" 0 "30 42" 20
wait_for "Program output ─" 5
send C-F10
wait_for "Program ended. Exitcode : 4" 10
send Enter
send M-q
sleep 0.3
send M-x
if seen "Save?" 2; then send n; fi
code=$(wait_exit 10)
[[ "$code" == 0 ]] || fail "exit code $code"
echo PASS
