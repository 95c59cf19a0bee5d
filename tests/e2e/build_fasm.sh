#!/bin/bash
# The flat assembler writes the program itself: assembling makes the
# program, its three-line messages give the line and the text, and as the
# third assembler Run never calls the linker and a second Run starts the
# program at once.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/build_common.bash"

wrap_tool fasm 0
wrap_tool ld 0
wrap_tool nasm 0
cp "$(dirname "$0")/../../examples/hello_fasm.asm" "$E2E_WORK/"
printf 'format ELF64 executable 3\nentry start\nsegment readable executable\nstart:\n        mov     eax, 60\n        xor     edi, edi\n        badop   eax\n        syscall\n' \
    > "$E2E_WORK/bad_fasm.asm"
ORIGINAL=$ZARN

# fasm heads the assembler list for the assemble checks.
tools_first ASM FASM.CFG
start_zarn_tools hello_fasm.asm
wait_for "format ELF64 executable 3"
send M-F9
for ((i = 0; i < 200 && $(calls fasm) < 1; i++)); do sleep 0.05; done
for ((i = 0; i < 100; i++)); do [[ -x "$E2E_WORK/hello_fasm" ]] && break; sleep 0.05; done
[[ -x "$E2E_WORK/hello_fasm" ]] || soft_fail "fasm wrote no program hello_fasm"
"$E2E_WORK/hello_fasm" | grep -q "Hello, world" || soft_fail "hello_fasm does not print Hello, world"

send F3
wait_for "Open file"
send -l bad_fasm.asm
send Enter
wait_for "═ bad_fasm.asm ═"
send M-F9
wait_for "Errors/Warnings ═" 15
screen | grep -qF "0007,Error (bad_fasm.asm)" || soft_fail "no entry for line 7"
screen | grep -qF "illegal instruction" || soft_fail "fasm's message text is not listed"
[[ $(calls ld) == 0 && $(calls nasm) == 0 ]] || soft_fail "assembling called ld $(calls ld), nasm $(calls nasm) times"

# Run with the flat assembler chosen as the third of the standard list.
new_server
ZARN=$ORIGINAL
rm -f "$E2E_WORK/hello_fasm"
: > "$E2E_CALLS"
start_zarn_tools hello_fasm.asm
wait_for "format ELF64 executable 3"
select_tool a "Assembler options" 2 "flat assembler"

send C-F9
for ((i = 0; i < 200 && $(calls fasm) < 1; i++)); do sleep 0.05; done
end_program_screen
send M-F5
wait_for "Hello, world"
send x
wait_for "F10 Menu"
[[ $(calls fasm) == 1 ]] || soft_fail "Run: fasm ran $(calls fasm) times"

send C-F9
end_program_screen
send M-F5
seen "Hello, world" 5
[[ $(screen | grep -c "Hello, world") == 2 ]] || soft_fail "the second Run printed nothing"
send x
wait_for "F10 Menu"
[[ $(calls fasm) == 1 ]] || soft_fail "the second Run assembled again"
[[ $(calls ld) == 0 && $(calls nasm) == 0 ]] || soft_fail "Run called ld $(calls ld), nasm $(calls nasm) times"
finish
