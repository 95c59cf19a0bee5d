#!/bin/bash
# Run/Debug on examples/hello.asm: a breakpoint on a line, the stop there,
# two steps that change registers (the changed value highlighted, the one
# changed before no longer), the program's output in its own window and
# the exit code at the end.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/debug_common.bash"
cp "$(dirname "$0")/../../examples/hello.asm" "$E2E_WORK/"

start_zarn_tools hello.asm
wait_for "hello.asm"
for i in $(seq 11); do send Down; done        # line 12: mov eax, 1
wait_for " 12:1 "
send M-b
# The breakpoint line: yellow on red.
wait_colours "mov     eax, 1" 0 "93 41"
send C-F10
wait_for "Registers" 20
wait_for "RIP 0000000000401000" 10
# The current line: white on green, on the breakpoint's line.
wait_colours "mov     eax, 1" 0 "30 42"
normal=$(colours_at "RBX 0000000000000000" 4)

send C-F7
wait_for "RAX 0000000000000001" 10
wait_for "RIP 0000000000401005" 5
changed=$(colours_at "RAX 0000000000000001" 4)
[[ "$changed" != "$normal" ]] || fail "the changed RAX looks like the others ($changed)"
wait_colours "mov     edi, 1" 0 "30 42"
# The breakpoint line keeps its own mark once the program has left it.
wait_colours "mov     eax, 1" 0 "93 41"

send C-F7
wait_for "RDI 0000000000000001" 10
wait_colours "RDI 0000000000000001" 4 "$changed"
wait_colours "RAX 0000000000000001" 4 "$normal"
wait_colours "lea     rsi" 0 "30 42"

send C-F10
wait_for "Program ended. Exitcode : 0" 10
send Enter
wait_gone "Program ended." 5
wait_for "Hello, world" 5            # in the program's output window
screen | grep -qF "Program output" || fail "no output window"
quit_after_debugging
echo PASS
