#!/bin/bash
# A project from scratch with NASM and ld: Project|Open project creates the
# file, Ins in the project window adds two sources, Make assembles both and
# links them, Run shows the program's output, an edit of one source makes
# Make assemble only that one, and closing and opening the project again
# brings back its items and its windows.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/build_common.bash"
require_tool nasm ld

cat > "$E2E_WORK/main.asm" <<'ASM'
        global  _start
        extern  greet
        section .text
_start: call    greet
        mov     eax, 60
        xor     edi, edi
        syscall
ASM
cat > "$E2E_WORK/greet.asm" <<'ASM'
        global  greet
        section .text
greet:  lea     rsi, [rel msg]
        mov     edx, 17
        mov     eax, 1
        mov     edi, 1
        syscall
        ret
        section .data
msg:    db      "Hello from greet", 10
ASM

mtime() { stat -c %Y.%N "$1" 2>/dev/null || echo none; }

start_zarn_tools
wait_for "F10 Menu"

# open_demo: Project|Open project on demo.apf, until the project is open.
open_demo() {
    send M-p
    wait_for "Open project"
    send o
    wait_for "Open Project"
    sleep 0.2
    send -l demo.apf
    send Enter
    wait_for "Project: demo" 5
}

# Open project on a new name creates the file and shows the empty window.
open_demo
[[ $(stat -c %s "$E2E_WORK/demo.apf") == 6811 ]] || fail "the new project file is $(stat -c %s "$E2E_WORK/demo.apf") bytes"
wait_for "Ins Add" 5

# Ins adds items: the dialog comes back after each file until Esc.
send IC
wait_for "Add Item"
send -l main.asm
send Enter
wait_for "Source   main.asm" 5
wait_for "Add Item"
send -l greet.asm
send Enter
wait_for "Source   greet.asm" 5
send Escape
wait_gone "Add Item" 5

# Make: both sources assembled, then linked with ld into "demo".
send F8
for ((i = 0; i < 200; i++)); do [[ -x "$E2E_WORK/demo" ]] && break; sleep 0.05; done
[[ -x "$E2E_WORK/demo" ]] || fail "Make built no program"
[[ -f "$E2E_WORK/main.o" && -f "$E2E_WORK/greet.o" ]] || fail "Make left no objects"
sleep 0.5
screen | grep -qF "* Source" && fail "items still marked as needing assembly after Make"
main_o=$(mtime "$E2E_WORK/main.o")
greet_o=$(mtime "$E2E_WORK/greet.o")

# Run: the program's output on the normal screen (Alt+F5 shows it).
run_and_see "Hello from greet"

# Edit main.asm in its window (Enter on the item opens it) and save.
send Up
send Enter
wait_for "═ main.asm ═" 5
append_line_and_save "; edited" "$E2E_WORK/main.asm" '; edited'
grep -q '; edited' "$E2E_WORK/main.asm" || fail "F2 did not save main.asm"
sleep 1.1
send F8
for ((i = 0; i < 200; i++)); do [[ $(mtime "$E2E_WORK/main.o") != "$main_o" ]] && break; sleep 0.05; done
[[ $(mtime "$E2E_WORK/main.o") != "$main_o" ]] || fail "Make did not assemble the edited main.asm"
sleep 1
[[ $(mtime "$E2E_WORK/greet.o") == "$greet_o" ]] || fail "Make assembled greet.asm, which did not change"

# Close: the save question, Yes, the Save Project dialog; all windows go.
send M-p
wait_for "Close project"
send c
wait_for "Project demo has not been saved." 5
send y
wait_for "Save Project" 5
sleep 0.3
send Enter
wait_gone "Save Project" 5
wait_gone "Project: demo" 5
wait_gone " main.asm " 5
size=$(stat -c %s "$E2E_WORK/demo.apf")
((size > 7112)) || fail "the saved project is $size bytes, without its desktop"

# Open again: items and the main.asm window are back.
open_demo
wait_for "Source   main.asm" 5
wait_for "Source   greet.asm" 5
send F6
wait_for "═ main.asm ═" 5
wait_for "; edited" 5
send M-x
code=$(wait_exit)
[[ "$code" == 0 ]] || fail "exit code $code"
finish
