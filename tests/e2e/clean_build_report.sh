#!/bin/bash
# A clean assemble and a clean link say so on the status line, until the
# next key (or a few seconds); the keys come back then.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/_lib.bash"
require_tool nasm ld

cp "$(dirname "$0")/../../examples/hello.asm" "$E2E_WORK/"
start_zarn hello.asm
wait_for "section .data"
send M-F9
wait_for "│ Assembled hello.asm: no errors" 15
send F9
wait_for "│ Linked hello: no errors" 15
[[ -x "$E2E_WORK/hello" ]] || fail "no program"
send Down
wait_for "F10 Menu" 3
screen | grep -qF "no errors" && fail "the report stayed after a key"
# It also goes by itself.
send M-F9
wait_for "│ Assembled hello.asm: no errors" 15
wait_for "F10 Menu" 8
send M-x
[[ $(wait_exit) == 0 ]] || fail "zarn did not end cleanly"
