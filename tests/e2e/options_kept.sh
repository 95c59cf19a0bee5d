#!/bin/bash
# Options chosen in dialogs outlive the run: with "Autosave options" on (the
# default) quitting saves them; with it off, quitting with changed options
# asks once, and No leaves the file as it was.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/_lib.bash"

# choose_assembler NAME: Options|Assembler, Down until NAME is pressed, OK,
# then OK in the assembler's own options dialog.
choose_assembler() {
    local i
    send M-o
    wait_for "Assembler..."
    send a
    wait_for "Assembler options"
    for ((i = 0; i < 10; i++)); do
        screen | grep -qF "(•) $1 " && break
        send Down
        sleep 0.1
    done
    screen | grep -qF "(•) $1 " || fail "no assembler $1 in the list"
    send Enter
    wait_gone "Assembler options"
    wait_for "Cancel"
    send Enter
    wait_gone "Cancel"
}
# selected_assembler: the name with the pressed radio button.
selected_assembler() {
    send M-o
    wait_for "Assembler..."
    send a
    wait_for "Assembler options"
    screen | grep -o "(•) [A-Za-z]*" | head -1
    send Escape
    wait_gone "Assembler options"
}

start_zarn
wait_for "F10 Menu"
choose_assembler Yasm
send M-x
[[ $(wait_exit) == 0 ]] || fail "zarn did not end cleanly"
[[ -f "$E2E_WORK/ZARN.CFG" ]] || fail "quitting saved no ZARN.CFG"

new_server
start_zarn
wait_for "F10 Menu"
[[ $(selected_assembler) == "(•) Yasm" ]] || fail "Yasm was not kept over the restart"

# Autosave off: the fifth control after the Miscellaneous boxes.
send M-o
wait_for "Environment"
send Down Down Down Down Down Down Down Down Enter
wait_for "Preferences..."
send Enter
wait_for "Autosave options"
screen | grep -qF "[X] Autosave options" || fail "Autosave options is not on by default"
send Tab Tab Tab Tab Tab Tab Space
wait_for "[ ] Autosave options"
send Enter
wait_gone "Autosave options"
choose_assembler NASM
send M-x
wait_for "The options have changed." 5
send M-y
[[ $(wait_exit) == 0 ]] || fail "zarn did not end after Yes"

new_server
start_zarn
wait_for "F10 Menu"
[[ $(selected_assembler) == "(•) NASM" ]] || fail "Yes did not save NASM"
saved=$(md5sum < "$E2E_WORK/ZARN.CFG")
choose_assembler Yasm
send M-x
wait_for "The options have changed." 5
send M-n
[[ $(wait_exit) == 0 ]] || fail "zarn did not end after No"
[[ $(md5sum < "$E2E_WORK/ZARN.CFG") == "$saved" ]] || fail "No still changed ZARN.CFG"

# Unchanged options: no question.
new_server
start_zarn
wait_for "F10 Menu"
[[ $(selected_assembler) == "(•) NASM" ]] || fail "No kept Yasm after all"
send M-x
[[ $(wait_exit) == 0 ]] || fail "quitting with unchanged options did not end at once"
