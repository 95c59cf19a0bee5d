#!/bin/bash
# A project of a C file, a NASM file and a GNU as file: Ins adds them (Add
# Item lists .c files), Make compiles the C item with gcc, assembles the .asm
# with nasm and the .s with GNU as, and links through gcc; the program runs. A change to the .inc that the
# NASM file includes makes Make assemble that file again, and only it.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/build_common.bash"
require_tool nasm gcc as ld

cat > "$E2E_WORK/main.c" <<'C'
#include <stdio.h>
long add_value(long);
long three(void);
int main(void) {
    printf("value %ld\n", add_value(1) + three());
    return 0;
}
C
cat > "$E2E_WORK/value.inc" <<'ASM'
%define VALUE 41
ASM
cat > "$E2E_WORK/value.asm" <<'ASM'
%include "value.inc"
        global  add_value
        section .text
add_value:
        lea     rax, [rdi + VALUE]
        ret
        section .note.GNU-stack noalloc noexec nowrite progbits
ASM

cat > "$E2E_WORK/three.s" <<'GAS'
        .globl  three
        .text
three:  mov     $3, %eax
        ret
        .section .note.GNU-stack,"",@progbits
GAS

mtime() { stat -c %Y.%N "$1" 2>/dev/null || echo none; }
wait_changed() {  # wait_changed FILE OLD-MTIME
    for ((i = 0; i < 200; i++)); do [[ $(mtime "$1") != "$2" ]] && return 0; sleep 0.05; done
    return 1
}

start_zarn_tools mix.apf
wait_for "Project: mix" 5
send IC
wait_for "Add Item"
wait_for "main.c" 5     # the list shows C files
send -l main.c
send Enter
wait_for "Source   main.c" 5
wait_for "Add Item"
send -l value.asm
send Enter
wait_for "Source   value.asm" 5
wait_for "Add Item"
send -l three.s
send Enter
wait_for "Source   three.s" 5
send Escape
wait_gone "Add Item" 5

send F8
for ((i = 0; i < 200; i++)); do [[ -x "$E2E_WORK/mix" ]] && break; sleep 0.05; done
[[ -x "$E2E_WORK/mix" ]] || fail "Make built no program: $(screen)"
[[ -f "$E2E_WORK/main.o" && -f "$E2E_WORK/value.o" && -f "$E2E_WORK/three.o" ]] || fail "Make left no objects"
[[ $("$E2E_WORK/mix") == "value 45" ]] || fail "the program printed '$("$E2E_WORK/mix")'"
sleep 0.5
main_o=$(mtime "$E2E_WORK/main.o")
value_o=$(mtime "$E2E_WORK/value.o")
mix=$(mtime "$E2E_WORK/mix")

# Run from the IDE: the program's output on the user screen.
run_and_see "value 45"

# The include changes outside: Make assembles its includer again.
sleep 1.1
echo '%define VALUE 100' > "$E2E_WORK/value.inc"
send F8
wait_changed "$E2E_WORK/value.o" "$value_o" || fail "Make did not assemble value.asm after value.inc changed"
wait_changed "$E2E_WORK/mix" "$mix" || fail "Make did not link again"
sleep 0.5
[[ $(mtime "$E2E_WORK/main.o") == "$main_o" ]] || fail "Make compiled main.c, which did not change"
[[ $("$E2E_WORK/mix") == "value 104" ]] || fail "the program printed '$("$E2E_WORK/mix")' after the change"

send M-x
wait_for "has not been saved" 5
send n
code=$(wait_exit)
[[ "$code" == 0 ]] || fail "exit code $code"
finish
