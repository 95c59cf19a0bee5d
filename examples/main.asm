; main.asm - the main part of a program in two files; lib.asm holds the
; routines it calls. Assemble both, then link them together:
;   nasm -f elf64 -o lib.o lib.asm
;   nasm -f elf64 -o main.o main.asm
;   ld -o main main.o lib.o
; In Zarn: assemble lib.asm once, put lib.o into the linker's
; "External Object files", then Run main.asm.

        extern  print, exit

        section .data
greet:  db      "Hello from main, printed by lib", 10
glen:   equ     $ - greet

        section .text
        global  _start
_start:
        lea     rsi, [rel greet]
        mov     edx, glen
        call    print
        xor     edi, edi
        call    exit
