#!/bin/bash
# A link that fails (main.asm without lib.o): ld's messages fill the
# Errors/Warnings window in link mode, choosing one of them moves nothing,
# and Run does not start the program.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/build_common.bash"

wrap_tool nasm 0
wrap_tool ld 0
cp "$(dirname "$0")/../../examples/main.asm" "$E2E_WORK/"

start_zarn_tools main.asm
wait_for "extern  print, exit"
send M-F9
for ((i = 0; i < 200 && $(calls nasm) < 1; i++)); do sleep 0.05; done
# The wrapper logs the call before nasm has written its output.
for ((i = 0; i < 200; i++)); do [[ -s "$E2E_WORK/main.o" ]] && break; sleep 0.05; done
[[ -s "$E2E_WORK/main.o" ]] || fail "no object file main.o"
send F9
wait_for "Errors/Warnings ═" 15
wait_for " Linked      : "
screen | grep -qF "undefined reference to \`print'" || soft_fail "ld's message is not listed"
screen | grep -qE "^║ Error   .*: undefined reference" || soft_fail "no link-mode entry 'Error   ...'"

# Space on a link message: the window stays in front, no editor jump.
send Space
sleep 0.5
screen | grep -qF "═ Errors/Warnings ═" || soft_fail "Space on a link message left the Errors/Warnings window"

send C-F9
for ((i = 0; i < 200 && $(calls ld) < 2; i++)); do sleep 0.05; done
sleep 1
[[ -e "$E2E_WORK/main" ]] && soft_fail "ld wrote a program despite the errors"
send M-F5
sleep 0.5
screen | grep -qF "Hello from main" && soft_fail "Run started a program whose link failed"
send x
wait_for "F10 Menu"
finish
