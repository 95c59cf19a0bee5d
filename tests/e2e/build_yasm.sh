#!/bin/bash
# Yasm as the selected assembler: Run on a clean source assembles with yasm,
# links with ld and starts the program; a source with errors lists yasm's
# messages by line.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/build_common.bash"

wrap_tool yasm 0
wrap_tool nasm 0
wrap_tool ld 0
cp "$(dirname "$0")/../../examples/"{hello,errors}.asm "$E2E_WORK/"

# Yasm heads the assembler list, so it is the selected one.
tools_first ASM YASM.CFG
start_zarn_tools hello.asm
wait_for "section .data"

send C-F9
for ((i = 0; i < 200 && $(calls ld) < 1; i++)); do sleep 0.05; done
[[ $(calls yasm) == 1 && $(calls ld) == 1 && $(calls nasm) == 0 ]] ||
    fail "Run: yasm $(calls yasm), ld $(calls ld), nasm $(calls nasm) runs"
grep -q -- "-o .*hello.o .*hello.asm" "$E2E_CALLS" || fail "yasm got: $(cat "$E2E_CALLS")"
[[ -x "$E2E_WORK/hello" ]] || fail "no program hello"
end_program_screen
send M-F5
wait_for "Hello, world"
send x
wait_for "F10 Menu"

send F3
wait_for "Open file"
send -l errors.asm
send Enter
wait_for "═ errors.asm ═"
send M-F9
wait_for "Errors/Warnings ═" 15
# Yasm takes lines 11 and 13 and stops at the undefined symbol.
for t in "0005,Warning (errors.asm) : value does not fit in 8 bit field" \
         "0012,Error (errors.asm) : undefined symbol \`nowhere' (first use)"; do
    screen | grep -qF -- "$t" || soft_fail "no message '$t'"
done
[[ $(calls nasm) == 0 ]] || fail "nasm ran although Yasm is selected"
finish
