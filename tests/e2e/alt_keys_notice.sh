#!/bin/bash
# Inside tmux, an xterm that sends Alt as the high bit gives "æ" for Alt+F.
# The first such character still goes into the text, and Zarn says once,
# plainly, which settings free the Alt keys; later ones type quietly.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/_lib.bash"

# The outer terminal's 8-bit Alt is what tmux hands on as UTF-8 "æ".
E2E_ENV="TMUX=/tmp/tmux-0/default,1,0 LANG=C.UTF-8" start_zarn notes.asm
wait_for "F10 Menu"
send -l "æ"
wait_for "Alt keys arrive as characters" 5
screen | grep -qF "around tmux sends Alt+F" || fail "the notice does not name tmux"
screen | grep -qF "XTerm*metaSendsEscape: true" || fail "the notice does not name the xterm resource"
screen | grep -qF "set -g allow-passthrough on" || fail "the notice does not name tmux's setting"
send Enter
wait_gone "Alt keys arrive as characters"
send -l "ø"
sleep 0.3
screen | grep -qF "Alt keys arrive" && fail "the notice came a second time"
screen | grep -qF "æø" || fail "the characters were not typed into the text"
# Keys that arrive ESC-prefixed are Alt keys as ever.
send M-f
wait_for "Save as" 5
send Escape
wait_gone "Save as"

# Outside a multiplexer the character is only a character.
new_server
start_zarn other.asm
wait_for "F10 Menu"
send -l "æ"
sleep 0.3
screen | grep -qF "Alt keys arrive" && fail "a notice outside tmux"
screen | grep -qF "æ" || fail "the character was not typed"
exit 0
