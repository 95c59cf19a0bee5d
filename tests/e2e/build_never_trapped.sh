#!/bin/bash
# Never trapped: a missing nasm is named with how to get it; a new window
# is saved (after asking) before it is built; the listing of
# a tool's output ("Show asm/link/compiler output") is left with Esc at any
# page, and keys pressed meanwhile are not typed into the text; Ctrl+Z while
# a program runs, then fg: the program goes on, Ctrl+C still stops it, and
# Zarn comes back usable.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/build_common.bash"
require_tool nasm gcc bash

# --- nasm missing from PATH: only a shell is there.
mkdir -p "$E2E_ROOT/nobin"
ln -s "$(command -v sh)" "$E2E_ROOT/nobin/sh"
printf 'section .text\n' > "$E2E_WORK/plain.asm"
"${E2E_TMUX[@]}" new-session -d -x 100 -y 30 "cd '$E2E_WORK' && env -i PATH='$E2E_ROOT/nobin' TERM=xterm-256color LANG=C.UTF-8 HOME='$E2E_HOME' TEMP='$E2E_ROOT' '$ZARN' plain.asm; sleep 60"
wait_for "section .text"
send M-F9
wait_for "File not found: nasm" 5
wait_for "apt install nasm" 1
send Enter
wait_gone "File not found" 5

# --- a new window is saved (after asking, under the name the user gives)
# before it is built
new_server
start_zarn_tools
wait_for "F10 Menu"
send S-F8
wait_for "NONAME01.ASM ═"
send M-F9
wait_for "is not saved yet." 5
send y
wait_gone "Save it before building?" 5
wait_for "Save file as" 5
send C-y
send -l "first.asm"
send Enter
wait_gone "Save file as" 5
for ((i = 0; i < 100; i++)); do [[ -e "$E2E_WORK/first.o" ]] && break; sleep 0.05; done
[[ -e "$E2E_WORK/first.asm" && -e "$E2E_WORK/first.o" ]] || fail "the new window was not saved under its name and built"
[[ -e "$E2E_WORK/NONAME01.ASM" ]] && fail "the made-up name was saved"
seen "not readable" 1 && fail "the new window was built without its file"

# --- the output listing of 3000 warnings, left with Esc on its first page
new_server
{ echo "section .data"; for ((i = 0; i < 3000; i++)); do echo "db 300"; done; } > "$E2E_WORK/many.asm"
start_zarn_tools many.asm
wait_for "section .data"
send M-o
wait_for "Environment"
send e
wait_for "Preferences..."
send p
wait_for "Show asm/link/compiler output"
send M-o
wait_for "[X] Show asm/link/compiler output" 2
send Enter
wait_gone "Preferences" 5
send M-F9
wait_for "--more--" 15
screen | grep -qF "many.asm:2: warning: byte data exceeds bounds" || fail "the listing does not show nasm's output"
# The page fills the terminal's 30 rows, not 20.
[[ $(screen | grep -c "warning: byte data") -ge 25 ]] || fail "the page does not use the terminal's height"
send Escape q q
wait_for "F10 Menu" 5
seen "--more--" 1 && fail "Esc did not end the listing"
sleep 0.5
# The warnings' window is in front: Alt+F3 closes it, the text is as it was.
wait_for "Errors/Warnings ═" 5
send M-F3
wait_gone "Errors/Warnings ═" 5
wait_for " 1:1 " 2
screen | grep -q "q" && fail "keys pressed during the listing were typed into the text"

# --- Ctrl+Z and fg while the program runs, from an interactive shell
new_server
cat > "$E2E_WORK/ticks.c" <<'C'
#include <stdio.h>
#include <unistd.h>
int main(void) {
    for (int i = 0;; i++) {
        printf("tick %d\n", i);
        fflush(stdout);
        usleep(200000);
    }
}
C
"${E2E_TMUX[@]}" new-session -d -x 100 -y 30 "env -i PATH='$E2E_BIN':/usr/bin:/bin TERM=xterm-256color LANG=C.UTF-8 HOME='$E2E_HOME' TEMP='$E2E_ROOT' PS1='shell$ ' bash --norc --noprofile -i"
wait_for 'shell$'
send -l "cd '$E2E_WORK' && '$ZARN' ticks.c"
send Enter
wait_for "usleep(200000)"
send C-F9
wait_for "tick 3" 30
send C-z
wait_for "Stopped" 5
wait_for 'shell$ ' 2
send -l fg
send Enter
before=$(screen | grep -c "tick")
sleep 1.5
screen | grep -qF "F10 Menu" && fail "Zarn drew its screen over the running program"
last=$(screen | grep "tick" | tail -1)
sleep 1
[[ $(screen | grep "tick" | tail -1) != "$last" ]] || fail "the program does not go on after fg"
send C-c
wait_for "Exitcode : 130" 5
send Right
wait_for "F10 Menu" 5
send M-x
wait_for 'shell$ ' 5
finish
