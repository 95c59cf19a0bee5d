#!/bin/bash
# A step over a read that waits for input: the screen stays live and says
# "Running…"; keys typed in the output window reach the program as a
# terminal sends them (Backspace erases), and the step ends once the line
# is read.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/debug_common.bash"
cat > "$E2E_WORK/echo.asm" <<'ASM'
        section .bss
buf:    resb    64
        section .text
        global  _start
_start:
        xor     eax, eax
        xor     edi, edi
        lea     rsi, [rel buf]
        mov     edx, 64
        syscall
        mov     edx, eax
        mov     eax, 1
        mov     edi, 1
        lea     rsi, [rel buf]
        syscall
        mov     eax, 60
        xor     edi, edi
        syscall
ASM
start_zarn_tools echo.asm
wait_for "echo.asm"
for i in $(seq 9); do send Down; done         # line 10: the read
send M-b
send C-F10
wait_for "Registers" 20
wait_colours "syscall" 0 "30 42"
send C-F8
wait_for "Program output - Running…" 5
# The menus answer meanwhile.
send M-r
wait_for "Program o" 5
send u
sleep 0.2
send -l abx
send BSpace
send -l c
send Enter
wait_colours "mov     edx, eax" 0 "30 42" 10
wait_for "RAX 0000000000000004" 5             # "abc\n"
send C-F8 C-F8 C-F8 C-F8 C-F8
wait_for "│abc " 5
send C-F10
wait_for "Program ended. Exitcode : 0" 10
send Enter
quit_after_debugging
echo PASS
