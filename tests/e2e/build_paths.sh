#!/bin/bash
# Real paths with the real NASM: a source under a directory with spaces and
# parentheses is assembled and its messages listed; a source path of more
# than 120 characters keeps its whole name (the window scrolls sideways to
# the text, the jump lands on the line); a relative %include into a sibling
# directory assembles as it does on the command line in the source's
# directory, though Zarn's current directory is another.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/build_common.bash"
require_tool nasm ld

# --- spaces, parentheses and a colon in the path
dir="$E2E_WORK/My Projects/v:2"
mkdir -p "$dir"
printf 'section .text\nglobal _start\n_start:\n  mov eax, bl\n' > "$dir/err (v2).asm"
start_zarn_tools "$dir/err (v2).asm"
wait_for "_start:"
send M-F9
wait_for "Errors/Warnings ═" 15
screen | grep -qF "Errors, but not readable" && fail "nasm's message was not read"
wait_for "0004,Error (My Projects/v:2/err (v2).asm) : invalid combination"
send Space
wait_for " 4:1 " 5

# --- a path of more than 120 characters
new_server
long="$E2E_WORK/a-directory-with-a-rather-long-name/another-directory-with-an-even-longer-name/and-a-third-one-to-pass"
mkdir -p "$long"
printf 'section .text\nglobal _start\n_start:\n  nop\n  nop\n  nop\n  nop\n  mov eax, bl\n' > "$long/deep.asm"
(( ${#long} > 120 )) || fail "the test path is only ${#long} characters"
start_zarn_tools "$long/deep.asm"
wait_for "_start:"
send M-F9
wait_for "Errors/Warnings ═" 15
rel=${long#"$E2E_WORK/"}
wait_for "0008,Error (${rel:0:60}"
# The text stands past the right edge; Right scrolls the list to it.
for ((i = 0; i < 80; i++)); do send Right; done
wait_for "invalid combination of opcode" 5
send Space
wait_for " 8:1 " 5
seen "/deep.asm ═" 2 || soft_fail "the jump did not bring deep.asm to the front"

# --- a relative include into a sibling directory
new_server
mkdir -p "$E2E_WORK/proj/src" "$E2E_WORK/proj/inc" "$E2E_WORK/elsewhere"
cat > "$E2E_WORK/proj/inc/text.inc" <<'ASM'
msg:    db      "included from the sibling", 10
len:    equ     $ - msg
ASM
cat > "$E2E_WORK/proj/src/main.asm" <<'ASM'
        section .data
%include "../inc/text.inc"
        section .text
        global  _start
_start: mov     eax, 1
        mov     edi, 1
        lea     rsi, [rel msg]
        mov     edx, len
        syscall
        mov     eax, 60
        xor     edi, edi
        syscall
ASM
(cd "$E2E_WORK/proj/src" && nasm -f elf64 -o "$E2E_ROOT/check.o" main.asm) || fail "the fixture does not assemble on the command line"
E2E_DIR="$E2E_WORK/elsewhere" start_zarn_tools ../proj/src/main.asm
wait_for "_start:"
send C-F9
wait_for "Exitcode : 0" 20
screen | grep -qF "included from the sibling" || fail "the program did not run"
send Right
wait_for "F10 Menu"
finish
