; hello.asm - prints "Hello, world" on 64-bit Linux with two system calls.
; Assemble: nasm -f elf64 -o hello.o hello.asm   (or yasm -f elf64 ...)
; Link:     ld -o hello hello.o

        section .data
msg:    db      "Hello, world", 10
len:    equ     $ - msg

        section .text
        global  _start
_start:
        mov     eax, 1          ; write(1, msg, len)
        mov     edi, 1
        lea     rsi, [rel msg]
        mov     edx, len
        syscall

        mov     eax, 60         ; exit(0)
        xor     edi, edi
        syscall
