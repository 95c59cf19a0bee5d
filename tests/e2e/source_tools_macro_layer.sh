#!/bin/bash
# The source tools on a source organised by an x86inc-style macro layer, in
# a folder with a blank in its name: the procedure worksheet lists the
# cglobal functions, Ctrl+J takes a local label of the function it lies in,
# and the heuristic scan reports only the function that runs off its end.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/_lib.bash"

src="$E2E_WORK/my src"
mkdir -p "$src"
cp "$(dirname "$0")/../asmtools/sources/macro_layer.asm" "$src/layer.asm"
start_zarn "my src/layer.asm"
wait_for "cglobal copy_rows"

send C-F1
wait_for "PROCEDURES"
wait_for "001 : copy_rows"
wait_for "004 : broken_rows"
send Escape
wait_gone "PROCEDURES"

# Line 31 is fill_rows' "jg .loop": its own .loop is on line 27, not copy_rows' on 18.
send M-s
wait_for "Go to line number"
send g
wait_for "Enter new line number"
send -l "31"
send Enter
wait_for " 31:1 "
send C-j
wait_for " 27:1 " 5 || fail "the jump did not land on fill_rows' .loop"

send C-F4
wait_for "Missing RET's"
wait_for "003: broken_rows"
screen | grep -qF "fill_rows" && fail "a function that ends in a returning macro was reported"
send Escape
send M-x
code=$(wait_exit)
[[ "$code" == 0 ]] || fail "exit code $code"
