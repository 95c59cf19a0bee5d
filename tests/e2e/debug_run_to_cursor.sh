#!/bin/bash
# The loop of a debugging day on examples/hello.asm: a breakpoint on a
# blank line moves to the line gdb stops on, run to cursor (F4) while
# stopped goes on to the cursor's line and the session stays usable, the
# call stack names the line, the disassembly opened while stopped is
# filled at once. Addresses and values are those plain gdb gives.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/debug_common.bash"
cp "$(dirname "$0")/../../examples/hello.asm" "$E2E_WORK/"
(cd "$E2E_WORK" && nasm -f elf64 -g -F dwarf -o ref.o hello.asm && ld -o ref ref.o) || fail "reference build"
# Where gdb puts line 16 and a breakpoint asked for on the blank line 17.
pc16=$(gdb -batch -ex 'info line hello.asm:16' "$E2E_WORK/ref" 2>&1 | grep -o 'starts at address 0x[0-9a-f]*' | grep -o '0x.*')
line17=$(gdb -batch -ex 'break hello.asm:17' "$E2E_WORK/ref" 2>&1 | grep -o 'line [0-9]*' | grep -o '[0-9]*')
[[ -n "$pc16" && "$line17" == 18 ]] || fail "gdb gives line 16 at '$pc16', the blank line's breakpoint at '$line17'"
rip16=$(printf 'RIP %016X' "$pc16")

start_zarn_tools hello.asm
wait_for "hello.asm"
for i in $(seq 11); do send Down; done        # line 12: mov eax, 1
wait_for " 12:1 "
send M-b
for i in $(seq 5); do send Down; done         # line 17: blank
wait_for " 17:1 "
send M-b
send C-F10
wait_for "Registers" 20
wait_colours "mov     eax, 1" 0 "30 42"
# The blank line's mark went where gdb has the breakpoint.
wait_colours "mov     eax, 60" 0 "93 41"

# The stop put the cursor on its line, 12. Alt+B on the blank line again
# clears the breakpoint gdb has for it, and sets it once more.
for i in $(seq 5); do send Down; done         # line 17
wait_for " 17:1 "
send M-b
for ((i = 0; i < 100; i++)); do [[ "$(colours_at "mov     eax, 60" 0)" != "93 41" ]] && break; sleep 0.05; done
[[ "$(colours_at "mov     eax, 60" 0)" != "93 41" ]] || fail "the moved breakpoint stayed"
send M-b
wait_colours "mov     eax, 60" 0 "93 41"
send Up                                       # line 16: syscall
wait_for " 16:1 "
send F4
wait_for "$rip16" 10
wait_colours "syscall" 0 "30 42"
# Still stopped, still answering: the next step runs the write.
send C-F7
wait_for "RAX 000000000000000D" 10            # write gave 13 bytes
wait_colours "mov     eax, 60" 0 "30 42"

send M-r
wait_for "Call stack" 5
send k
wait_for "#0 _start hello.asm:18" 5
send M-r
wait_for "Disassembly" 5
send i
wait_for "<_start+24> mov    eax,0x3c" 5

# Closed and opened again, the edit window shows gdb's breakpoints.
send M-1
sleep 0.2
send M-F3
wait_gone "═ hello.asm ═" 5
send F3
wait_for "Open file" 5
send -l hello.asm
send Enter
wait_for "hello.asm ═" 5
wait_colours "mov     eax, 1" 0 "93 41" 5
sleep 0.6                                     # an idle pass
send C-F7
wait_colours "xor     edi, edi" 0 "30 42" 5
screen | grep -qF "out of date" && fail "opened again, the unchanged source counts as edited"
quit_after_debugging
echo PASS
