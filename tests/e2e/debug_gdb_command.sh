#!/bin/bash
# gdb's command line: a command's answer as plain gdb gives it, a change to
# a register shown in the registers window at once, a breakpoint set there
# marked in the source, an error said, the history on Up.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/debug_common.bash"
cp "$(dirname "$0")/../../examples/hello.asm" "$E2E_WORK/"
(cd "$E2E_WORK" && nasm -f elf64 -g -F dwarf -o ref.o hello.asm && ld -o ref ref.o) || fail "reference build"
ref=$(gdb -batch -ex 'break 12' -ex run -ex 'info registers rip' "$E2E_WORK/ref" 2>&1 | grep '^rip ')
[[ -n "$ref" ]] || fail "gdb gave no rip"

start_zarn_tools hello.asm
wait_for "hello.asm"
for i in $(seq 11); do send Down; done        # line 12
send M-b
send C-F10
wait_for "Registers" 20
wait_colours "mov     eax, 1" 0 "30 42"
send M-r
wait_for "Execute gdb commands" 5
send x
wait_for "gdb command line" 5
send -l "info registers rip"
send Enter
wait_for "$ref" 5
send -l 'set var $rbx = 0x1234'
send Enter
wait_for "RBX 0000000000001234" 5
send -l "break 18"
send Enter
wait_colours "mov     eax, 60" 0 "93 41" 5
send -l "frobnicate"
send Enter
wait_for 'Undefined command: "frobnicate"' 5
send Up
send Up
wait_for "(gdb) break 18_" 5
send Escape
sleep 0.3                                     # a lone Escape, not Alt with the next key
wait_for "(gdb) _" 5
send -l "continue"
send Enter
wait_colours "mov     eax, 60" 0 "30 42" 10
# gdb's quit ends debugging as Alt+Q does.
send M-r
wait_for "Execute gdb commands" 5
send x
sleep 0.2
send -l quit
send Enter
wait_for "No debugging session." 5
pgrep -f "^$E2E_WORK/hello\$" >/dev/null && fail "the program outlived the session"
screen | grep -qF "ended unexpectedly" && fail "quit was taken for a dying gdb"
send M-x
code=$(wait_exit 10)
[[ "$code" == 0 ]] || fail "exit code $code"
echo PASS
