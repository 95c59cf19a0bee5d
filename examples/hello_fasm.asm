; hello_fasm.asm - "Hello, world" for the flat assembler, which writes the
; program itself (no linker): fasm hello_fasm.asm hello_fasm

format ELF64 executable 3
entry start

segment readable executable
start:
        mov     eax, 1          ; write(1, msg, len)
        mov     edi, 1
        lea     rsi, [msg]
        mov     edx, len
        syscall

        mov     eax, 60         ; exit(0)
        xor     edi, edi
        syscall

segment readable
msg     db      "Hello, world", 10
len     =       $ - msg
