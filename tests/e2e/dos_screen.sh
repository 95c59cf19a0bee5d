#!/bin/bash
# Alt+F5 shows the terminal's normal screen (where the banner was written)
# until a key is pressed, then the desktop comes back.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/_lib.bash"

start_zarn
wait_for "F10 Menu"
send M-F5
wait_for "Zarn Version 1.3 beta 1.1"
wait_gone "F10 Menu"
send x
wait_for "F10 Menu"
wait_gone "Zarn Version 1.3 beta 1.1"
send M-x
code=$(wait_exit)
[[ "$code" == 0 ]] || fail "exit code $code"
echo PASS
