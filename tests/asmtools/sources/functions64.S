# Three functions in GNU as AT&T syntax: add2, twice (typed as a
# function, never returns) and a static helper; a macro.
        .macro  SAVE reg
        pushq   \reg
        .endm

        .text
        .globl  add2
        .type   add2, @function
add2:
        leaq    (%rdi,%rsi), %rax
        retq
        .size   add2, .-add2

        .type   twice, @function
twice:
        addq    %rdi, %rdi
        jmp     add2

helper:
        movl    $1, %eax
        ret

        .data
table:  .quad   1, 2
