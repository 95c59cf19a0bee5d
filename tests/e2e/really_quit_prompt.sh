#!/bin/bash
# With "Prompt before program exit" ticked in Options|Environment|Preferences,
# every way to quit asks "Really quit?": File|Exit and its hot key Alt+X.
# No keeps Zarn running.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/_lib.bash"

start_zarn
wait_for "F10 Menu"
send M-o
wait_for "Environment"
send Down Down Down Down Down Down Down Down Enter
wait_for "Preferences..."
send Enter
wait_for "Prompt before program exit"
send Down Down Down Space
wait_for "[X] Prompt before program exit"
send Enter
wait_gone "Prompt before program exit"

# Through the menu.
send M-f
wait_for "Exit"
send End Enter
wait_for "Really quit?" 5
send M-n
wait_gone "Really quit?"
[[ -s "$E2E_ROOT/exit" ]] && fail "No ended Zarn"

# Through the hot key.
sleep 0.3
send M-x
sleep 1
[[ -s "$E2E_ROOT/exit" ]] && fail "Alt+X quit without asking"
wait_for "Really quit?" 5
send M-y
code=$(wait_exit)
[[ "$code" == 0 ]] || fail "exit code $code"
echo PASS
