#!/bin/bash
# A breakpoint set while the program runs takes effect at once (the
# program is interrupted, gdb sets it, the program goes on and stops on
# it); the mark leaves with the breakpoint; a program killed from outside
# is reported by its signal.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/debug_common.bash"
cat > "$E2E_WORK/spin.asm" <<'ASM'
        global  _start
        section .text
_start: inc     rax
        inc     rbx
        jmp     _start
ASM

start_zarn_tools spin.asm
wait_for "spin.asm"
send C-F10
wait_for "Program output - Running…" 20
for i in $(seq 3); do send Down; done         # line 4: inc rbx
wait_for " 4:1 "
send M-b
wait_colours "inc     rbx" 0 "30 42" 10
wait_for "Program output ─" 5                # stopped: the title says so no more
screen | grep -qF "Error" && fail "an error box"
# The mark goes with the breakpoint; the program runs on without stopping there.
send M-b
wait_colours "inc     rbx" 0 "30 42" 5
send C-F10
wait_for "Program output - Running…" 5
sleep 0.3
screen | grep -qF "Program output - Running…" || fail "the program stopped again"
pid=$(pgrep -f "^$E2E_WORK/spin\$")
[[ -n "$pid" ]] || fail "no program running"
kill -9 "$pid"
wait_for "Program ended by signal 9 (SIGKILL)" 10
send Enter
quit_after_debugging
echo PASS
