; Functions of a macro layer in the style of x86inc: each starts with
; cglobal, local labels belong to the function above them, and a macro
; that returns ends one. Written for the source tools' tests.
%include "layer.inc"

SECTION_RODATA
shuf:   db 0, 1, 2, 3

%macro STORE_ROW 0
    mova   [dstq], m0
    RET
%endmacro

SECTION .text

INIT_XMM sse2
cglobal copy_rows, 3, 3, 1, dst, src, h
.loop:
    mova        m0, [srcq]
    add       srcq, 16
    dec         hd
    jg .loop
    RET

cglobal fill_rows, 3, 3, 1, dst, val, h
    movd        m0, vald
.loop:
    mova    [dstq], m0
    add       dstq, 16
    dec         hd
    jg .loop
    STORE_ROW

cglobal tail_call, 2, 2, 0, dst, src
    test      srcq, srcq
    jz .done
    call .helper
.done:
    jmp mangle(private_prefix %+ _copy_rows %+ SUFFIX)
cglobal_label .helper
    inc       dstq
    ret

cglobal broken_rows, 1, 1, 0, dst
    mov     [dstq], dword 0
