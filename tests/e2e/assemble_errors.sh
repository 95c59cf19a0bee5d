#!/bin/bash
# Alt+F9 assembles the current file with the selected assembler; its error
# shows in the Errors/Warnings window, and choosing it brings the file's
# window back to the front.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/_lib.bash"
require_tool nasm

printf 'section .text\nglobal _start\n_start:\n    mov eax, 60\n    badinstr eax\n    syscall\n' > "$E2E_WORK/bad.asm"
start_zarn bad
wait_for "badinstr eax"
send M-F9
wait_for "Errors/Warnings" 20
wait_for "Error (bad.asm)"
send Down
send Enter
wait_gone "Errors/Warnings ═"
send M-x
code=$(wait_exit)
[[ "$code" == 0 ]] || fail "exit code $code"
echo PASS
