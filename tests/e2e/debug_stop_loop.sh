#!/bin/bash
# A program that loops forever: Zarn stays usable while it runs, the stop
# key (Alt+I) interrupts it and marks the line it was on; ending the
# session and quitting leave no program behind.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/debug_common.bash"
cat > "$E2E_WORK/spin.asm" <<'ASM'
        global  _start
        section .text
_start: inc     rax
        jmp     _start
ASM

start_zarn_tools spin.asm
wait_for "spin.asm"
send C-F10
wait_for "Registers" 20
sleep 0.5
# The menus still answer while the program runs.
send M-r
wait_for "Step into" 5
send Escape
wait_gone "Step into" 5
send M-i
# The current line is one of the loop's two.
stopped=""
for ((i = 0; i < 100; i++)); do
    if [[ "$(colours_at "_start: inc" 0)" == "30 42" || "$(colours_at "jmp     _start" 0)" == "30 42" ]]; then
        stopped=yes
        break
    fi
    sleep 0.05
done
[[ -n "$stopped" ]] || fail "no current line after the stop key"
screen | grep -qE "RIP 000000000040100[0-9A-F]" || fail "no registers after the stop"
pgrep -f "$E2E_WORK/spin" >/dev/null || fail "the stopped program is gone"
send M-q
sleep 0.5
pgrep -f "$E2E_WORK/spin\$" >/dev/null && fail "the program outlived the session"
send M-x
code=$(wait_exit 10)
[[ "$code" == 0 ]] || fail "exit code $code"
echo PASS
