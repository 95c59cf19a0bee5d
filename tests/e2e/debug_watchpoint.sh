#!/bin/bash
# A watchpoint from the breakpoint list stops the program on the write to
# its variable, at the line after the write as plain gdb does; the list
# counts the hit and disables and deletes entries.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/debug_common.bash"
cat > "$E2E_WORK/w.asm" <<'ASM'
        section .data
counter: dd     0
        section .text
        global  _start
_start:
        mov     eax, 1
        mov     dword [rel counter], 5
        mov     eax, 60
        xor     edi, edi
        syscall
ASM
(cd "$E2E_WORK" && nasm -f elf64 -g -F dwarf -o ref.o w.asm && ld -o ref ref.o) || fail "reference build"
ref=$(gdb -batch -ex 'break 6' -ex run -ex 'watch *(int*)&counter' -ex continue "$E2E_WORK/ref" 2>&1)
grep -q "^New value = 5" <<< "$ref" && grep -q "^8	" <<< "$ref" || fail "gdb gave: $ref"

start_zarn_tools w.asm
wait_for "w.asm"
for i in $(seq 5); do send Down; done         # line 6
send M-b
send C-F10
wait_for "Registers" 20
wait_colours "mov     eax, 1" 0 "30 42"
send M-r
wait_for "Breakpoint list" 5
send l
wait_for "1 w.asm:6 hits 1" 5
send Insert
wait_for "Add watchpoint" 5
send -l counter
send Enter
wait_for "2 watch counter" 5
send C-F10
wait_colours "mov     eax, 60" 0 "30 42" 10
wait_for "2 watch counter hits 1" 5
# Disable, then delete the watchpoint (the second row); the stop put the
# focus on the source.
send M-r
wait_for "Breakpoint list" 5
send l
sleep 0.2
send End
send Space
wait_for "2 watch counter (off) hits" 5
send Delete
wait_gone "2 watch" 5
send C-F10
wait_for "Program ended. Exitcode : 0" 10
send Enter
quit_after_debugging
echo PASS
