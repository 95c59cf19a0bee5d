#!/bin/bash
# The Locals window on the C example: the loop's variable at a breakpoint
# as plain gdb gives it, its change marked at the next stop, and a called
# function's argument after a step into it.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/debug_common.bash"
require_tool gcc
cp "$(dirname "$0")/../../examples/hello.c" "$E2E_WORK/"
(cd "$E2E_WORK" && gcc -g -o ref hello.c) || fail "reference build"
ref=$(gdb -batch -ex 'break 10' -ex run -ex 'info locals' -ex continue -ex 'info locals' "$E2E_WORK/ref" 2>&1 | grep '^i = ')
[[ "$ref" == $'i = 1\ni = 2' ]] || fail "gdb gave: $ref"

tools_first LINK GCCLINK.CFG
start_zarn_tools hello.c
wait_for "static int square"
for i in $(seq 9); do send Down; done         # line 10: printf
wait_for " 10:1 "
send M-b
send C-F10
wait_for "Registers" 30
wait_colours "printf" 0 "30 42" 10
send M-r
wait_for "Local variables" 5
send v
wait_for "Locals" 5
wait_for "i = 1" 5
normal=$(colours_at "i = 1" 4)
send C-F10
wait_for "i = 2" 10
changed=$(colours_at "i = 2" 4)
[[ "$changed" != "$normal" ]] || fail "the changed i looks like before ($changed)"
send C-F7
wait_colours "static int square" 0 "30 42" 10
wait_for "x = 2" 5
# The caller's frame, chosen in the call stack, shows its own locals again
# and its line in the editor.
send M-r
wait_for "Call stack" 5
send k
wait_for "#1 main hello.c:10" 5
send Down
send Enter
wait_for "i = 2" 5                            # beside the call stack, not under it
wait_gone "x = 2" 5
send M-1                                      # the editor went to main's line
wait_for " 10:1 " 5
quit_after_debugging
echo PASS
