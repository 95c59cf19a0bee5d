#!/bin/bash
# A 32-bit program (nasm -f elf32, ld -m elf_i386): run to cursor from the
# start stops on the line, the registers window shows the 32-bit general
# registers with the values plain gdb gives, and the memory window reads
# the stack at $esp.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/debug_common.bash"
cat > "$E2E_WORK/h32.asm" <<'ASM'
        section .data
msg:    db      "Hi", 10
        section .text
        global  _start
_start:
        mov     eax, 4
        mov     ebx, 1
        mov     ecx, msg
        mov     edx, 3
        int     0x80
        mov     eax, 1
        xor     ebx, ebx
        int     0x80
ASM
(cd "$E2E_WORK" && nasm -f elf32 -g -F dwarf -o ref.o h32.asm && ld -m elf_i386 -o ref ref.o) || fail "reference build"
ref=$(gdb -batch -ex 'break 8' -ex run -ex 'info registers eax ebx eip' "$E2E_WORK/ref" 2>&1)
hexof() { printf '%08X' "$(awk -v r="$1" '$1 == r { print $2 }' <<< "$ref")"; }
eax=$(hexof eax) ebx=$(hexof ebx) eip=$(hexof eip)
[[ "$eax" == 00000004 ]] || fail "gdb gave: $ref"

# The 32-bit targets first in the assembler's and the linker's choices.
tools_first ASM NASM.CFG
prog=$(dirname "$ZARN")
sed -i '/^-felf32 /d; s/^-felf64 /-felf32 ELF32 i386\n-felf64 /' "$prog/ASM/NASM.CFG"
sed -i '/^-melf_i386 /d; s/^-melf_x86_64 /-melf_i386 ELF32 i386\n-melf_x86_64 /' "$prog/LINK/LD.CFG"

start_zarn_tools h32.asm
wait_for "h32.asm"
for i in $(seq 7); do send Down; done         # line 8: mov ecx, msg
wait_for " 8:1 "
send F4
wait_for "Registers" 20
wait_for "EAX $eax" 10
wait_for "EBX $ebx" 2
wait_for "EIP $eip" 2
wait_colours "mov     ecx, msg" 0 "30 42"
screen | grep -qF "RAX" && fail "64-bit registers for a 32-bit program"
screen | grep -qE "ESP [0-9A-F]{8}" || fail "no ESP"
send M-r
wait_for "Memory" 5
send m
wait_for '$esp = ' 5
screen | grep -qF "Invalid cast" && fail "the memory window cannot read the stack"
send C-F7
wait_for "ECX $(printf '%08X' "$(nm "$E2E_WORK/ref" | awk '$3 == "msg" { print "0x" $1 }')")" 10
quit_after_debugging
echo PASS
