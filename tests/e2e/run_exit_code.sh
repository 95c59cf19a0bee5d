#!/bin/bash
# Run (Ctrl+F9) on a screen of fewer than 26 rows: after the program ends,
# "Exitcode : " and its exit code stand on the bottom row until a key, which
# is used up; Ctrl+C there is a key too.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/build_common.bash"
require_tool nasm ld

cat > "$E2E_WORK/three.asm" <<'ASM'
        global  _start
        section .text
_start: mov     eax, 60
        mov     edi, 3
        syscall
ASM
cmd="cd '$E2E_WORK' && env -i PATH=/usr/bin:/bin TERM=xterm-256color LANG=C.UTF-8 HOME='$E2E_HOME' TEMP='$E2E_ROOT' $E2E_SANITIZERS '$ZARN' three.asm; echo \$? > '$E2E_ROOT/exit'; sleep 60"
"${E2E_TMUX[@]}" new-session -d -x 80 -y 25 "$cmd"
wait_for "three.asm"
send C-F9
wait_for "Exitcode : 3" 20
screen | tail -1 | grep -qF "Exitcode : 3" || fail "not on the bottom row"
# Ctrl+C and Ctrl+\ on that screen are keys, never signals to Zarn; the key
# that ends the wait is used up: a Space types nothing into the source.
back_on_desktop() {
    wait_gone "Exitcode : 3"
    wait_for "F10 Menu"
    sleep 0.3
}
send C-c
sleep 0.5
[[ -f "$E2E_ROOT/exit" ]] && fail "Ctrl+C on the program screen ended Zarn"
# The normal screen still shows the last run's line: a pause lets the
# program end before the key comes, or the key would be the program's.
back_on_desktop
send C-F9
sleep 1.5
wait_for "Exitcode : 3" 20
send 'C-\'
back_on_desktop
send C-F9
sleep 1.5
wait_for "Exitcode : 3" 20
send Space
back_on_desktop
[[ -f "$E2E_ROOT/exit" ]] && fail "Ctrl+\\ on the program screen ended Zarn"
screen | grep -q "^╚M " && fail "the key was typed into the source"
# Alt+F5's screen waits alike.
send M-F5
sleep 0.5
send C-c
sleep 0.5
[[ -f "$E2E_ROOT/exit" ]] && fail "Ctrl+C on Alt+F5's screen ended Zarn"
wait_for "three.asm"
send M-x
code=$(wait_exit)
[[ "$code" == 0 ]] || fail "exit code $code"
echo PASS
