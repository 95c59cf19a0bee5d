; errors.asm - deliberate mistakes, to try the Errors/Warnings window.
; NASM reports two warnings and three errors for this file.

        section .data
small:  db      300             ; warning: the value does not fit in a byte
word1:  dw      70000           ; warning: the value does not fit in a word

        section .text
        global  _start
_start:
        mov     eax, bl         ; error: operand sizes do not match
        mov     rax, [nowhere]  ; error: undefined symbol
        push    al              ; error: no 8-bit push
        mov     eax, 60
        xor     edi, edi
        syscall
