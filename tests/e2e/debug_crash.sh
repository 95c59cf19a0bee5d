#!/bin/bash
# A program that crashes: the signal is named with the line, and the
# crashing line is the current line in the editor.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/debug_common.bash"
cat > "$E2E_WORK/crash.asm" <<'ASM'
        global  _start
        section .text
_start: xor     eax, eax
        mov     ebx, [rax]
        mov     eax, 60
        syscall
ASM

start_zarn_tools crash.asm
wait_for "crash.asm"
send C-F10
wait_for "Program received SIGSEGV," 20
wait_for "Segmentation fault at crash.asm:4" 2
send Enter
wait_gone "Program received" 5
wait_colours "mov     ebx, [rax]" 0 "30 42"
wait_for " 4:1 " 5
send M-x
code=$(wait_exit 10)
[[ "$code" == 0 ]] || fail "exit code $code"
echo PASS
