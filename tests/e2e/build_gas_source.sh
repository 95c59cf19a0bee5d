#!/bin/bash
# A .s source builds with GNU as while nasm stays the selected assembler:
# Run assembles it through gcc, links with ld and starts the program; an
# .asm source in the same session still goes to nasm.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/build_common.bash"

wrap_tool gcc 0
wrap_tool nasm 0
wrap_tool ld 0
cp "$(dirname "$0")/../../examples/"{hello_gas.s,hello.asm} "$E2E_WORK/"

start_zarn_tools hello_gas.s
wait_for "Hello from GNU as"

send C-F9
for ((i = 0; i < 200 && $(calls ld) < 1; i++)); do sleep 0.05; done
[[ $(calls gcc) == 1 && $(calls ld) == 1 && $(calls nasm) == 0 ]] ||
    fail "Run: gcc $(calls gcc), ld $(calls ld), nasm $(calls nasm) runs"
grep -q -- "^gcc .*-c -o .*hello_gas.o .*hello_gas.s" "$E2E_CALLS" || fail "gcc got: $(cat "$E2E_CALLS")"
[[ -x "$E2E_WORK/hello_gas" ]] || fail "no program hello_gas"
end_program_screen
send M-F5
# The program's own line, not the source's .ascii text.
for ((i = 0; i < 200; i++)); do screen | grep -qx "Hello from GNU as *" && break; sleep 0.05; done
screen | grep -qx "Hello from GNU as *" || fail "no program output on the normal screen: $(screen)"
send x
wait_for "F10 Menu"

send F3
wait_for "Open file"
send -l hello.asm
send Enter
wait_for "═ hello.asm ═"
send M-F9
for ((i = 0; i < 200 && $(calls nasm) < 1; i++)); do sleep 0.05; done
[[ $(calls nasm) == 1 && $(calls gcc) == 1 ]] || fail "hello.asm: nasm $(calls nasm), gcc $(calls gcc) runs"
finish
