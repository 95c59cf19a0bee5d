#!/bin/bash
# A NASM program linked through gcc (main calling puts): ld's deprecation
# note is no error, so the link's one warning lets Run/Debug go on with
# Enter; the program stops on its breakpoint, a step over the call runs
# puts, and the program ends with its exit code.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/debug_common.bash"
require_tool gcc
cat > "$E2E_WORK/hi.asm" <<'ASM'
        global  main
        extern  puts
        section .text
main:   sub     rsp, 8
        lea     rdi, [rel text]
        call    puts wrt ..plt
        add     rsp, 8
        mov     eax, 7
        ret
        section .data
text:   db      "hi from puts", 0
ASM
tools_first LINK GCCLINK.CFG
start_zarn_tools hi.asm
wait_for "hi.asm"
for i in $(seq 5); do send Down; done         # line 6: call puts
wait_for " 6:1 "
send M-b
send C-F10
wait_for "Warnings : ENTER = Run" 20
send Enter
wait_for "Registers" 20
wait_colours "call    puts" 0 "30 42"
screen | grep -q "Fatal" && fail "the linker's note was filed as fatal"
send C-F8
wait_colours "add     rsp, 8" 0 "30 42" 10
wait_for "hi from puts" 5
send C-F10
wait_for "Program ended. Exitcode : 7" 10
send Enter
quit_after_debugging
echo PASS
