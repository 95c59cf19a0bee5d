; lib.asm - routines for main.asm.

        section .text
        global  print, exit

; print: writes rdx bytes from rsi to standard output.
print:
        mov     eax, 1          ; write
        mov     edi, 1
        syscall
        ret

; exit: ends the program with the exit code in edi.
exit:
        mov     eax, 60
        syscall
