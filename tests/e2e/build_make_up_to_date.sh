#!/bin/bash
# Make builds what is stale and nothing else: a second Make runs no tool and
# says the program is up to date; a newer included file (in a directory
# whose name has a space) assembles and links again; a newer object only
# links again.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/build_common.bash"

wrap_tool nasm 0
wrap_tool ld 0
mkdir -p "$E2E_WORK/my defs"
printf 'msg:    db "Hello, make", 10\nlen     equ $ - msg\n' > "$E2E_WORK/my defs/msg.inc"
cat > "$E2E_WORK/mk.asm" <<'ASM'
        global  _start
        section .text
_start: mov     eax, 1
        mov     edi, 1
        lea     rsi, [rel msg]
        mov     edx, len
        syscall
        mov     eax, 60
        xor     edi, edi
        syscall
        section .data
%include "my defs/msg.inc"
ASM

# make_and_wait NASM LD: F8, then wait until nasm and ld have run that often
# and the link box is gone.
make_and_wait() {
    send F8
    for ((i = 0; i < 200 && ($(calls nasm) < $1 || $(calls ld) < $2); i++)); do sleep 0.05; done
    wait_gone "Executable : " 10
    [[ $(calls nasm) == "$1" && $(calls ld) == "$2" ]] ||
        soft_fail "expected nasm $1, ld $2 runs; got nasm $(calls nasm), ld $(calls ld)"
}

start_zarn_tools mk.asm
wait_for "global  _start"
make_and_wait 1 1
[[ -x "$E2E_WORK/mk" ]] || fail "Make built no program mk"
"$E2E_WORK/mk" | grep -q "Hello, make" || soft_fail "mk does not print Hello, make"

# Nothing changed: no tool runs, and Make says so.
send F8
wait_for "Nothing to make: mk is up to date." 5
send Enter
wait_gone "Nothing to make" 5
[[ $(calls nasm) == 1 && $(calls ld) == 1 ]] || soft_fail "the second Make ran nasm $(calls nasm), ld $(calls ld) times"

# The included file is newer than the object: both steps again.
sleep 0.05
touch "$E2E_WORK/my defs/msg.inc"
make_and_wait 2 2

# Only the object is newer than the program: only the link.
sleep 0.05
touch "$E2E_WORK/mk.o"
make_and_wait 2 3

# Run after a Make that found all current starts the program at once.
send F8
wait_for "Nothing to make: mk is up to date." 5
send Enter
wait_gone "Nothing to make" 5
send C-F9
wait_for "Exitcode : 0" 10
screen | grep -qF "Hello, make" || soft_fail "Run did not start the program"
send Right
wait_for "F10 Menu"
[[ $(calls nasm) == 2 && $(calls ld) == 3 ]] || soft_fail "Run after Make ran nasm $(calls nasm), ld $(calls ld) times"
finish
