#!/bin/bash
# Help|Key test shows, for each key press, the bytes the terminal sent, the
# key Zarn read and what Zarn does with it, with a remark where a key may
# have been changed on the way. Its keys act on nothing; Esc twice ends it.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/_lib.bash"

start_zarn keys.asm
wait_for "F10 Menu"
send M-h
wait_for "Key test..."
send y
wait_for "Esc twice ends" 5
send C-Left
wait_for "ESC [ 1 ; 5 D     7300 Ctrl CTRLLEFT      editor: word left"
# A status-line key and a menu title's key: logged, not acted on.
send F2
wait_for "File|Save (SAVEFILE)"
send M-f
wait_for "opens the File menu"
screen | grep -qF "Save as" && fail "Alt+F opened the File menu inside the key test"
send M-3
wait_for "selects window 3"
send -l "x"
wait_for 'types "x"'
# The BS byte: Ctrl+H here, and the remark that xterm sends it for
# Ctrl+Backspace too.
send C-h
wait_for "editor: hide/show block"
wait_for "xterm sends this BS for Ctrl+Backspace too"
# An 8-bit character that stands for an Alt key names the setting.
send -l "ø"
wait_for "May be Alt+X sent as an 8-bit character: set"
wait_for "XTerm*metaSendsEscape: true"
send Escape
wait_for "ESC               011B ESC"
send Escape
wait_gone "Esc twice ends"
# Nothing of it reached the text.
screen | grep -qF "xø" && fail "keys of the key test went into the text"
send M-x
[[ $(wait_exit) == 0 ]] || fail "zarn did not end cleanly"
