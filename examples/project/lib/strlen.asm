; str_len: the length of the zero-terminated text at rdi, in rax.
; The source of libstr.a, the library item of the example project:
;   nasm -felf64 -o strlen.o strlen.asm && ar rcs ../libstr.a strlen.o
        global  str_len

        section .text
str_len:
        xor     eax, eax
.next:  cmp     byte [rdi + rax], 0
        je      .done
        inc     rax
        jmp     .next
.done:  ret
