#!/bin/bash
# The C example with GCC: Alt+F9 compiles (the "Compiling" box, an object
# file, no messages), Run links with the GCC linker and starts the program,
# and a C error is listed by its line.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/build_common.bash"

wrap_tool gcc 1
cp "$(dirname "$0")/../../examples/hello.c" "$E2E_WORK/"
printf '#include <stdio.h>\n\nint main(void)\n{\n    return undeclared_name;\n}\n' > "$E2E_WORK/bad.c"

# GCC is the first compiler; the GCC linker is put first among the linkers.
tools_first LINK GCCLINK.CFG
start_zarn_tools hello.c
wait_for "static int square"

send M-F9
wait_for "Compiling : " 10
screen | grep -qF "Main file : " || soft_fail "compile box without 'Main file : '"
wait_gone "Compiling : " 15
[[ -s "$E2E_WORK/hello.o" ]] || fail "no object file hello.o"
grep -q -- "^gcc .*-c -o .*hello.o .*hello.c" "$E2E_CALLS" || fail "gcc got: $(cat "$E2E_CALLS")"
seen "Errors/Warnings ═" 1 && soft_fail "a clean compile opened the Errors/Warnings window"

# Compiled already: Run links with gcc and starts the program.
send C-F9
for ((i = 0; i < 300 && $(calls gcc) < 2; i++)); do sleep 0.05; done
[[ $(calls gcc) == 2 ]] || fail "Run did not link with gcc: $(cat "$E2E_CALLS")"
grep -q -- "^gcc .*-o .*hello .*hello.o" "$E2E_CALLS" || fail "the link got: $(tail -1 "$E2E_CALLS")"
wait_gone "Executable : " 15
end_program_screen
send M-F5
wait_for "3 squared is 9" 10
screen | grep -qF "Hello, world" || soft_fail "no Hello, world on the normal screen"
send x
wait_for "F10 Menu"

send F3
wait_for "Open file"
send -l bad.c
send Enter
wait_for "═ bad.c ═"
send M-F9
wait_for "Errors/Warnings ═" 15
wait_for " Compiled     : $E2E_WORK/bad.c"
screen | grep -q "0005,Error (bad.c) : .undeclared_name. undeclared" || soft_fail "no entry for line 5"
finish
