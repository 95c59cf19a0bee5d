#!/bin/bash
# Odd file names reach the shell quoted: sources named with a command
# substitution and with a single quote, in a directory with a space,
# assemble, link and run, and no command hidden in a name runs.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/build_common.bash"

wrap_tool nasm 0
wrap_tool ld 0
E2E_DIR="$E2E_WORK/my dir"
mkdir -p "$E2E_DIR"
names=('a b$(touch x).asm' "q'uote \$(touch y) \`touch z\`.asm")
for n in "${names[@]}"; do cp "$(dirname "$0")/../../examples/hello.asm" "$E2E_DIR/$n"; done

start_zarn_tools "${names[0]}"
wait_for "═ a b\$(touch x).asm ═"
send C-F9
for ((i = 0; i < 200 && $(calls ld) < 1; i++)); do sleep 0.05; done
end_program_screen

send F3
wait_for "Open file"
send -l "${names[1]}"
send Enter
wait_for "═ ${names[1]} ═"
send C-F9
for ((i = 0; i < 200 && $(calls ld) < 2; i++)); do sleep 0.05; done
sleep 1

for n in "${names[@]}"; do
    [[ -s "$E2E_DIR/${n%.asm}.o" ]] || soft_fail "no object file '${n%.asm}.o'"
    [[ -x "$E2E_DIR/${n%.asm}" ]] || soft_fail "no program '${n%.asm}'"
done
for f in x y z; do
    found=$(find "$E2E_ROOT" -name "$f" -print -quit)
    [[ -z "$found" ]] || soft_fail "a name ran a command: $found exists"
done
end_program_screen
send M-F5
seen "Hello, world" 5
[[ $(screen | grep -c "Hello, world") == 2 ]] || soft_fail "the programs did not both run"
send x
wait_for "F10 Menu"
[[ $(calls nasm) == 2 && $(calls ld) == 2 ]] || soft_fail "tool runs: $(cat "$E2E_CALLS")"
finish
