# Hello, world in GNU as (AT&T syntax) for x86-64 Linux.
# Zarn builds a .s or .S source with GNU as whichever assembler is selected:
# Alt+F9 assembles, F9 links with ld, Ctrl+F9 runs.
        .globl  _start
        .text
_start:
        mov     $1, %eax                # write(1, message, length)
        mov     $1, %edi
        lea     message(%rip), %rsi
        mov     $length, %edx
        syscall
        mov     $60, %eax               # exit(0)
        xor     %edi, %edi
        syscall

        .section .rodata
message:
        .ascii  "Hello from GNU as\n"
        .set    length, . - message
