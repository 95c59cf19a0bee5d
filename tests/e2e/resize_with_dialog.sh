#!/bin/bash
# A dialog stays usable across terminal resizes: shrinking the terminal to
# 20x5 while the Open file dialog is up and growing it back shows the dialog
# whole again (its size and layout unchanged), and it still opens a file.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/_lib.bash"

printf 'start:  ret\n' > "$E2E_WORK/target.asm"
start_zarn
wait_for "F10 Menu"
send F3
wait_for "Open file"
before=$(screen | grep -F "Open file")
"${E2E_TMUX[@]}" resize-window -x 20 -y 5
sleep 0.5
"${E2E_TMUX[@]}" resize-window -x 100 -y 30
sleep 0.5
wait_for "Open file"
after=$(screen | grep -F "Open file")
[[ "$after" == "$before" ]] || fail "title row changed: '$before' -> '$after'"
screen | grep -qF "Files" || fail "no Files label"
send -l "target.asm"
send Enter
wait_gone "Open file"
wait_for "start:  ret"
send M-x
code=$(wait_exit)
[[ "$code" == 0 ]] || fail "exit code $code"
echo PASS
