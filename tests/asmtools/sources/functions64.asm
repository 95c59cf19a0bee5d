; Four functions of 64-bit nasm code, written without PROC, for the
; worksheet and missing-return tests: main, sum_array, clamp and broken.
; "inner" is a label that main's code falls into: part of main.

        default rel

struc point
        .x:     resq 1
        .y:     resq 1
endstruc

%macro PROLOGUE 0
        push    rbp
        mov     rbp, rsp
%endmacro

%imacro EPILOGUE 0
        pop     rbp
%endmacro

        section .data
msg:    db      "sum", 10
values: dq      1, 2, 3, 4
count:  equ     4

        section .text
        global  main
        global  sum_array
        global  broken

main:
        PROLOGUE
        lea     rdi, [values]
        mov     esi, count
inner:
        call    sum_array
        EPILOGUE
        ret

sum_array:
        xor     eax, eax
.loop:
        add     rax, [rdi]
        add     rdi, 8
        dec     esi
        jnz     .loop
        ret

clamp:                          ; a local function: nothing falls into it
        cmp     rdi, rsi
        cmovg   rdi, rsi
        mov     rax, rdi
        ret

broken:                         ; runs off its end: the check reports it
        mov     eax, 1
        syscall
