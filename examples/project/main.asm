; The main file of the example project: prints two lines through
; print_line (print.asm), which measures them with str_len (libstr.a).
; Open demo.apf with Project|Open project, press F8 to make, Ctrl+F9 to run.
        global  _start
        extern  print_line

        section .text
_start:
        lea     rdi, [rel hello]
        call    print_line
        lea     rdi, [rel bye]
        call    print_line
        mov     eax, 60         ; exit(0)
        xor     edi, edi
        syscall

        section .data
hello:  db      "Hello from a project of three files", 0
bye:    db      "main.asm, print.asm and libstr.a", 0
