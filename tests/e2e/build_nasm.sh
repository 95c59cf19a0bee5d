#!/bin/bash
# The whole round with NASM and ld, from a start without configuration:
# assemble a file with errors (progress box, then the Errors/Warnings window
# with the lines), jump to a message (its line white on red until the next
# key), fix the file in the editor, Make, Run (output on the terminal's
# normal screen), Run again without edits (no tool runs), Run after an edit
# (asked to save it first, then assemble and link again).
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/build_common.bash"

wrap_tool nasm 1
wrap_tool ld 1
cp "$(dirname "$0")/../../examples/errors.asm" "$E2E_WORK/"

start_zarn_tools errors.asm
wait_for "section .data"

# Assemble: the progress box is up while nasm runs.
send M-F9
wait_for "Main file : " 10
for t in " Assembling " "Total    File" "Warnings:" "Errors:"; do
    screen | grep -qF -- "$t" || soft_fail "progress box without '$t'"
done
wait_for "Errors/Warnings ═" 15
wait_for " Assembled    : $E2E_WORK/errors.asm"
for t in "0005,Warning (errors.asm) :" "0006,Warning (errors.asm) :" "0011,Error (errors.asm) :" \
         "0012,Error (errors.asm) : symbol \`nowhere' not defined" "0013,Error (errors.asm) :"; do
    screen | grep -qF -- "$t" || fail "no message '$t'"
done
[[ $(calls nasm) == 1 ]] || fail "nasm ran $(calls nasm) times"

# Space on the first error takes the editor to line 11 and marks it.
send Down Down Space
marked=""
for ((i = 0; i < 60; i++)); do
    marked=$(colours_at "mov     eax, bl")
    [[ "$marked" == "97 41" ]] && break
    sleep 0.05
done
[[ "$marked" == "97 41" ]] || soft_fail "after Space the error line is not white on red (colours: '$marked')"
other=$(colours_at "mov     rax, [nowhere]")
[[ "$other" != *" 41" ]] || soft_fail "line 12 is marked as well ($other)"
# The next key ends the mark and is carried out (Home keeps column 1).
send Home
wait_for " 11:1 " 5
if [[ "$marked" == "97 41" ]]; then
    for ((i = 0; i < 40; i++)); do
        [[ $(colours_at "mov     eax, bl") != *" 41" ]] && break
        sleep 0.05
    done
    [[ $(colours_at "mov     eax, bl") != *" 41" ]] || soft_fail "the mark stayed after a key"
fi

# Fix: the three wrong lines become a write of "Hello, world".
send C-y C-y C-y
for l in 'lea rsi, [rel msg]' 'mov edx, 13' 'mov eax, 1' 'mov edi, 1' 'syscall'; do
    send -l "$l"
    send Enter
done
send C-q c Enter
send -l 'msg: db "Hello, world", 10'
wait_for 'msg: db "Hello, world", 10'
send F2
prog=errors
saved=no
for ((i = 0; i < 40; i++)); do
    grep -q 'Hello, world' "$E2E_WORK/errors.asm" && { saved=yes; break; }
    sleep 0.05
done
if [[ $saved == no ]]; then
    soft_fail "F2 did not save errors.asm; going on with a fixed copy"
    sed -e '11,13d' "$E2E_WORK/errors.asm" > "$E2E_WORK/fixed.asm"
    sed -i -e '10a\lea rsi, [rel msg]\nmov edx, 13\nmov eax, 1\nmov edi, 1\nsyscall' \
        -e '$a\msg: db "Hello, world", 10' "$E2E_WORK/fixed.asm"
    send F3
    wait_for "Open file"
    send -l fixed.asm
    send Enter
    wait_for "═ fixed.asm ═"
    prog=fixed
fi

# Make: assemble (warnings only), then link with ld.
send F8
wait_for "Executable : " 10
screen | grep -qF "Linking    : " || soft_fail "link box without 'Linking    : '"
wait_gone "Executable : " 10
[[ -x "$E2E_WORK/$prog" ]] || fail "Make built no program $prog"
[[ $(calls nasm) == 2 && $(calls ld) == 1 ]] || fail "after Make: nasm $(calls nasm), ld $(calls ld) runs"
wait_for "0005,Warning ($prog.asm)"
screen | grep -qF ",Error (" && fail "errors are still listed after the fix"

# Run: the program was built by Make, so it starts at once.
send C-F9
end_program_screen
send M-F5
wait_for "Hello, world" 10
send x
wait_for "F10 Menu"
send C-F9
end_program_screen
send M-F5
seen "Hello, world" 5
[[ $(screen | grep -c "Hello, world") == 2 ]] || fail "the second Run printed nothing"
send x
wait_for "F10 Menu"
[[ $(calls nasm) == 2 && $(calls ld) == 1 ]] || fail "Run without edits ran tools: nasm $(calls nasm), ld $(calls ld)"

# An edit clears the build state: Run assembles and links again. Make left
# the Errors/Warnings window in front; F6 brings the editor back.
for ((i = 0; i < 4; i++)); do
    seen "═ $prog.asm ═" 1 && break
    send F6
done
seen "═ $prog.asm ═" 1 || fail "F6 did not bring $prog.asm to the front"
send C-q c Enter
send -l '; edited'
wait_for "; edited"
# The edited text is not on disk yet: Run asks to save it first.
send C-F9
wait_for "Save it before building?" 5
send y
wait_gone "Save it before building?" 5
grep -q "; edited" "$E2E_WORK/$prog.asm" || fail "Yes did not save the text before the build"
for ((i = 0; i < 300 && $(calls ld) < 2; i++)); do sleep 0.05; done
[[ $(calls nasm) == 3 && $(calls ld) == 2 ]] || fail "Run after an edit: nasm $(calls nasm), ld $(calls ld) runs"
wait_gone "Executable : " 10
end_program_screen
send M-F5
seen "Hello, world" 5
[[ $(screen | grep -c "Hello, world") == 3 ]] || fail "the program did not run after the rebuild"
send x
wait_for "F10 Menu"
finish
