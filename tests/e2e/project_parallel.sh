#!/bin/bash
# A project of 40 NASM files: more items than the first project layout held,
# saved and read back; Build all assembles them several at a time under one
# box that says "n of 40" and names the files in work, then links the
# program; Esc during a second Build all stops every tool ("Stopped").
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/build_common.bash"
require_tool nasm ld

cat > "$E2E_WORK/m01.asm" <<'ASM'
        global  _start
        section .text
_start: mov     eax, 60
        mov     edi, 7
        syscall
ASM
for i in $(seq -w 2 40); do
    # Each file keeps nasm busy for a moment, so the box can be read.
    printf '        global  f%s\n        section .text\nf%s:\n%%assign n 0\n%%rep 60000\n%%assign n n+1\n        mov eax, n\n%%endrep\n        ret\n' "$i" "$i" > "$E2E_WORK/m$i.asm"
done

start_zarn_tools big.apf
wait_for "Project: big" 5
send IC
for i in $(seq -w 1 40); do
    wait_for "Add Item"
    send -l "m$i.asm"
    send Enter
    wait_for "Source   m$i.asm" 5
done
wait_for "Add Item"
send Escape
wait_gone "Add Item" 5

# Save (Alt+P, Save project) and read back through Close and Open.
save_project
size=$(stat -c %s "$E2E_WORK/big.apf")
((size > 7112 + 20 * 259)) || fail "the saved project of 40 items is $size bytes"

send M-a
wait_for "Build all"
send b
seen " of 40" 10 || fail "the box showed no 'n of 40'"
together=0
for ((i = 0; i < 100; i++)); do
    if screen | grep -qE 'm[0-9]{2} m[0-9]{2} '; then together=1; break; fi
    sleep 0.05
done
((together)) || fail "the box never named two files in work at once"
for ((i = 0; i < 400; i++)); do [[ -x "$E2E_WORK/big" ]] && break; sleep 0.05; done
[[ -x "$E2E_WORK/big" ]] || fail "Build all built no program"
for i in $(seq -w 1 40); do [[ -f "$E2E_WORK/m$i.o" ]] || fail "m$i.o was not built"; done
"$E2E_WORK/big"; [[ $? == 7 ]] || fail "the program did not run"

# Esc stops every tool of the next Build all.
sleep 0.5
send M-a
wait_for "Build all"
send b
seen " of 40" 10 || fail "the second Build all showed no box"
send Escape
wait_for "Stopped" 10
send Enter
wait_gone "Stopped" 5

send M-x
seen "has not been saved" 2 && send n
code=$(wait_exit)
[[ "$code" == 0 ]] || fail "exit code $code"
finish
