#!/bin/bash
# A project copied to another directory (one with spaces in its name) edits
# and builds its own files: the project keeps its windows relative to the
# project file, so the copy's window shows the copy's source, a save writes
# that one, and Make builds the copy's program. The original stays as it was.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/build_common.bash"
require_tool nasm ld

orig="$E2E_WORK/first tree"
mkdir -p "$orig/src"
cat > "$orig/src/hello.asm" <<'ASM'
        global  _start
        section .text
_start: mov     eax, 60
        mov     edi, 3
        syscall
ASM
cp "$orig/src/hello.asm" "$E2E_ROOT/hello.orig"

E2E_DIR="$orig" start_zarn_tools demo.apf
wait_for "Project: demo" 5
send IC
wait_for "Add Item"
send -l src/hello.asm
send Enter
wait_for "Source   src/hello.asm" 5
send Escape
wait_gone "Add Item" 5
send Enter
wait_for "hello.asm ═" 5
# Quit: Yes to the save question, Enter in the Save Project dialog.
send M-x
wait_for "has not been saved" 5
send y
wait_for "Save Project" 5
sleep 0.3
send Enter
code=$(wait_exit)
[[ "$code" == 0 ]] || fail "exit code $code"
grep -qF "$orig" "$orig/demo.apf" && fail "the project file holds the full path of its tree"

copy="$E2E_WORK/a copy of it"
cp -r "$orig" "$copy"
new_server
E2E_DIR="$copy" start_zarn_tools demo.apf
wait_for "Project: demo" 5
send F6
wait_for "hello.asm ═" 5
append_line_and_save "; edited in the copy" "$copy/src/hello.asm" 'edited in the copy'
grep -q 'edited in the copy' "$copy/src/hello.asm" || fail "the save did not reach the copy's file"
cmp -s "$orig/src/hello.asm" "$E2E_ROOT/hello.orig" || fail "the original's source changed"
send F8
for ((i = 0; i < 200; i++)); do [[ -x "$copy/demo" ]] && break; sleep 0.05; done
[[ -x "$copy/demo" ]] || fail "Make built no program in the copy"
[[ -e "$orig/demo" ]] && fail "Make built the original's program"
send M-x
seen "has not been saved" 2 && send n
code=$(wait_exit)
[[ "$code" == 0 ]] || fail "exit code $code"
finish
