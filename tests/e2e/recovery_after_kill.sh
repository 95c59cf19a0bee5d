#!/bin/bash
# Unsaved typing survives the terminal's end: SIGHUP to the process group
# (the copy is written on the signal) and SIGKILL after a pause (the copy
# written while typing paused). The next start offers the copy, Yes
# recovers it as a modified text, and the file on disk is never touched.
# A new window's untitled text survives SIGHUP too and comes back in a new
# untitled window. A copy whose Zarn still runs is that Zarn's alone.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/_lib.bash"

printf 'start:  ret\n' > "$E2E_WORK/keep.asm"
cp "$E2E_WORK/keep.asm" "$E2E_ROOT/keep.orig"
copies="$E2E_HOME/.local/state/zarn/recovery"

kill_group() {
    local pane
    pane=$("${E2E_TMUX[@]}" display-message -p '#{pane_pid}')
    kill "-$1" -- "-$pane" 2>/dev/null
    sleep 0.5
}

recover_and_check() {
    local typed=$1
    new_server
    start_zarn keep.asm
    wait_for "Unsaved changes of" 10
    send -l "y"
    wait_for "$typed" 10
    # The modified mark shows at once, before any key.
    screen | grep -q "^╚M " || fail "the recovered text shows no modified mark"
    cmp -s "$E2E_WORK/keep.asm" "$E2E_ROOT/keep.orig" || fail "the file on disk changed"
    # Recovered text is modified: quitting asks, No gives it up and the copy goes.
    send M-x
    wait_for "has been modified. Save?" 5
    send M-n
    wait_exit >/dev/null
    cmp -s "$E2E_WORK/keep.asm" "$E2E_ROOT/keep.orig" || fail "the file on disk changed"
    compgen -G "$copies/*.rec" >/dev/null && fail "the copy stayed after giving the text up"
}

# SIGHUP at once after typing, with no pause since the start.
start_zarn keep.asm
wait_for "start:  ret"
send -l "HUPTEXT"
wait_for "HUPTEXTstart:"
kill_group HUP
compgen -G "$copies/*.rec" >/dev/null || fail "no recovery copy after SIGHUP"
cmp -s "$E2E_WORK/keep.asm" "$E2E_ROOT/keep.orig" || fail "the file on disk changed"
recover_and_check "HUPTEXTstart:"

# SIGKILL after a pause: the copy written while typing paused.
new_server
start_zarn keep.asm
wait_for "start:  ret"
send -l "KILLTEXT"
wait_for "KILLTEXTstart:"
for ((i = 0; i < 100; i++)); do
    compgen -G "$copies/*.rec" >/dev/null && grep -q KILLTEXT "$copies"/*.rec && break
    sleep 0.1
done
grep -q KILLTEXT "$copies"/*.rec 2>/dev/null || fail "no recovery copy after the pause"
kill_group KILL
recover_and_check "KILLTEXTstart:"

# An untitled text: a new window (Shift+F8), typed into, SIGHUP at once.
new_server
start_zarn
wait_for "File"
send S-F8
wait_for "NONAME01"
send -l "UNTITLEDTEXT"
wait_for "UNTITLEDTEXT"
kill_group HUP
grep -lq "^ZARN RECOVERY UNTITLED 2" "$copies"/*.rec 2>/dev/null || fail "no untitled recovery copy after SIGHUP"
new_server
start_zarn
wait_for "never" 10
send -l "y"
wait_for "UNTITLEDTEXT" 10
send M-x
wait_for "Save?" 5
send M-n
wait_exit >/dev/null
compgen -G "$copies/*.rec" >/dev/null && fail "the untitled copy stayed after giving the text up"
compgen -G "$E2E_WORK/NONAME*" >/dev/null && fail "an untitled text was written to a file"

# Two Zarns on one file: the second is told that the first edits it, is
# offered nothing and removes nothing; once the first has gone without a
# word (SIGKILL), the next start offers its copy.
new_server
start_zarn keep.asm
wait_for "start:  ret"
send -l "FIRSTTEXT"
wait_for "FIRSTTEXTstart:"
for ((i = 0; i < 100; i++)); do grep -qs FIRSTTEXT "$copies"/*.rec && break; sleep 0.1; done
grep -qs FIRSTTEXT "$copies"/*.rec || fail "no recovery copy of the first Zarn"
first=("${E2E_TMUX[@]}")
E2E_SERVERS=$((E2E_SERVERS + 1))
E2E_TMUX=(tmux -L "zarn-$$-$E2E_SERVERS" -f /dev/null)
start_zarn keep.asm
wait_for "another Zarn still running" 10
screen | grep -qF "Unsaved changes of" && fail "a running Zarn's copy was offered"
send Enter
wait_gone "another Zarn still running"
send M-x
wait_exit >/dev/null
grep -qs FIRSTTEXT "$copies"/*.rec || fail "the second Zarn removed the first one's copy"
E2E_TMUX=("${first[@]}")
kill_group KILL
recover_and_check "FIRSTTEXTstart:"
echo PASS
