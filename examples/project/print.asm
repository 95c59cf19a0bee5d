; print_line: writes the zero-terminated text at rdi and a line end to
; standard output.
        global  print_line
        extern  str_len

        section .text
print_line:
        push    rdi
        call    str_len         ; rax = length
        pop     rsi
        mov     rdx, rax
        mov     eax, 1          ; write(1, text, length)
        mov     edi, 1
        syscall
        lea     rsi, [rel newline]
        mov     edx, 1
        mov     eax, 1
        mov     edi, 1
        syscall
        ret

        section .data
newline: db     10
