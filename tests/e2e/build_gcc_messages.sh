#!/bin/bash
# gcc's messages on a C source in a directory with spaces: Space on an error
# takes the cursor to gcc's line and column (after a tab), the note on the
# macro's expansion is listed under its error and jumps to its own place.
# The status line says Compile for C.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/build_common.bash"

wrap_tool gcc
E2E_DIR="$E2E_WORK/my c dir"
mkdir -p "$E2E_DIR"
printf '#include <stdio.h>\n#define SQ(x) ((x) * missing)\n\nint f(int a)\n{\n\treturn undeclared_name + SQ(a);\n}\n' \
    > "$E2E_DIR/bad c.c"

start_zarn_tools "bad c.c"
wait_for "#define SQ"
seen "Alt+F9 Compile" 2 || soft_fail "the status line does not say Compile for C"
send M-F9
wait_for "Errors/Warnings ═" 20
wait_for "0006,Error (bad c.c) : " 5
screen | grep -qF "   0006,Note (bad c.c) : in expansion of macro" || soft_fail "no note on the macro's expansion"
screen | grep -qF "0002,Error (bad c.c) : " || soft_fail "no error on the macro's line"

# The first error: line 6, byte 9 ("u" after a tab and "return "): column 16 on screen.
send Space
seen "    6:16" 5 || soft_fail "the cursor is not at gcc's column 6:16"

# Back to the list: the note under the second error goes to the use of SQ.
send M-F9
wait_for "Errors/Warnings ═" 20
wait_for "in expansion of macro" 5
row=$(screen | grep -n "   0006,Note (bad c.c) : in expansion of macro" | head -1 | cut -d: -f1)
first=$(screen | grep -n "0006,Error (bad c.c) : " | head -1 | cut -d: -f1)
[[ -n "$row" && -n "$first" ]] || fail "no entries to choose"
for ((i = first; i < row; i++)); do send Down; done
send Space
seen "    6:34" 5 || soft_fail "the note did not take the cursor to 6:34"
send M-x
code=$(wait_exit)
[[ "$code" == 0 ]] || fail "exit code $code"
finish
