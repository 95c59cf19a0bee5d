#!/bin/bash
# The shipped example project, named on the command line: its three items
# show in the project window, Make builds the program from two sources and
# a library, and Run prints its two lines.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/build_common.bash"
require_tool nasm ld

cp -r "$(dirname "$0")/../../examples/project" "$E2E_WORK/"
E2E_DIR="$E2E_WORK/project" start_zarn_tools demo.apf
wait_for "Project: demo" 5
for t in "Source   main.asm" "Source   print.asm" "Library  libstr.a"; do
    wait_for "$t" 5
done
send F8
for ((i = 0; i < 200; i++)); do [[ -x "$E2E_WORK/project/demo" ]] && break; sleep 0.05; done
[[ -x "$E2E_WORK/project/demo" ]] || fail "Make built no program"
sleep 0.5
send C-F9
end_program_screen
send M-F5
wait_for "Hello from a project of three files" 10
wait_for "main.asm, print.asm and libstr.a" 2
send x
wait_for "F10 Menu"
send M-x
code=$(wait_exit)
[[ "$code" == 0 ]] || fail "exit code $code"
finish
