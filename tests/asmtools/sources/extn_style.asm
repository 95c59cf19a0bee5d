; Functions in the style of libjpeg-turbo's SIMD sources: declared with
; GLOBAL_FUNCTION, labelled with EXTN(name):. Written for the tests.
%include "simd.inc"

    SECTION     SEG_CONST
    GLOBAL_DATA(scale_table)
EXTN(scale_table):
    times 8 dw 1

    SECTION     SEG_TEXT
    BITS        64
    GLOBAL_FUNCTION(scale_rows)
EXTN(scale_rows):
    push        rbp
    mov         rcx, rdx
.rowloop:
    movdqa      xmm0, XMMWORD [rsi]
    psrlw       xmm0, BYTE_BIT
    dec         rcx
    jnz         .rowloop
    pop         rbp
    ret

    GLOBAL_FUNCTION(add_rows)
EXTN(add_rows):
.rowloop:
    paddw       xmm0, xmm1
    dec         rcx
    jnz         .rowloop
    ret
