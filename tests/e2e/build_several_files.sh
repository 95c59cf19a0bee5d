#!/bin/bash
# Several files and the other real tools: the two-file example done exactly
# as its comment says; a C file run with the settings of a first start
# (compiled with gcc, linked through gcc although GNU ld is the linker); GNU
# as on an AT&T .S source (through the preprocessor); a fasm error in an
# included file, one entry that names the included file and jumps there.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/build_common.bash"
require_tool nasm ld gcc fasm
examples="$(dirname "$0")/../../examples"

# --- examples/main.asm: "assemble lib.asm once, put lib.o into the linker's
# "External Object files", then Run main.asm."
cp "$examples/main.asm" "$examples/lib.asm" "$E2E_WORK/"
grep -qF 'put lib.o into the linker' "$E2E_WORK/main.asm" || fail "main.asm no longer says what this test does"
start_zarn_tools lib.asm main.asm
wait_for "═ main.asm ═"
send M-1
wait_for "routines for main.asm"
send M-F9
for ((i = 0; i < 100; i++)); do [[ -s "$E2E_WORK/lib.o" ]] && break; sleep 0.05; done
[[ -s "$E2E_WORK/lib.o" ]] || fail "assembling lib.asm made no lib.o"
send M-o
wait_for "Environment"
send l
wait_for "Linker options"
send Enter
wait_for "External Object files"
send BTab BTab  # from the option cluster back to External Object files
send -l lib.o
send Enter
wait_gone "External Object files"
send M-2
wait_for "extern  print, exit"
send C-F9
wait_for "Exitcode : 0" 20
screen | grep -qF "Hello from main, printed by lib" || fail "Run in main.asm did not build and start the program"
send Right
wait_for "F10 Menu"

# --- a C file with the settings of a first start
new_server
cp "$examples/hello.c" "$E2E_WORK/"
start_zarn_tools hello.c
wait_for "static int square"
send C-F9
wait_for "Exitcode : 0" 30
screen | grep -qF "3 squared is 9" || fail "the C program did not run"
seen "undefined reference" 1 && fail "the C program was linked without the C library"
send Right
wait_for "F10 Menu"

# --- GNU as: AT&T syntax, .S through the C preprocessor
new_server
cat > "$E2E_WORK/att.S" <<'ASM'
#define SYS_WRITE 1
#define SYS_EXIT 60
        .data
msg:    .ascii  "AT&T says hello\n"
        .text
        .globl  _start
_start: mov     $SYS_WRITE, %eax
        mov     $1, %edi
        lea     msg(%rip), %rsi
        mov     $16, %edx
        syscall
        mov     $SYS_EXIT, %eax
        xor     %edi, %edi
        syscall
ASM
start_zarn_tools att.S
wait_for "AT&T says hello"
select_tool a "Assembler options" 3 "GNU as (AT&T)"
send C-F9
wait_for "Exitcode : 0" 30
[[ $(screen | grep -c "AT&T says hello") -ge 1 ]] || fail "the GNU as program did not run"
send Right
wait_for "F10 Menu"
# An error is listed by its line.
send C-q c Enter
send -l "        movq %al, %rax"
send F2
send M-F9
wait_for "Errors/Warnings ═" 15
wait_for ",Error (att.S) : "

# --- fasm: an error in an included file
new_server
mkdir -p "$E2E_WORK/f/inc"
printf "format ELF64 executable 3\nentry start\ninclude 'inc/part.inc'\nstart:\n  ret\n" > "$E2E_WORK/f/top.asm"
printf 'nop\nmov eax, bl\n' > "$E2E_WORK/f/inc/part.inc"
start_zarn_tools f/top.asm
wait_for "format ELF64"
select_tool a "Assembler options" 2 "flat assembler"
send M-F9
wait_for "Errors/Warnings ═" 15
wait_for "0002,Error (f/inc/part.inc) : operand sizes do not match."
[[ $(screen | grep -c ",Error (\|,Fatal (") == 1 ]] || fail "fasm's error is not one entry"
send Space
wait_for "═ f/inc/part.inc ═" 5
wait_for " 2:1 " 5
finish
