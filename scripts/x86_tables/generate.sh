#!/bin/sh
# Regenerates the x86-64 keyword tables and the operand forms of the modern
# opcode reference from capstone. Needs libcapstone-dev (not needed by the
# normal build: the output is kept in the repository).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -O2 -o "$tmp/generate" "$here/generate.cpp" -lcapstone
"$tmp/generate" "$root/src/asmtools/x86_keyword_data.h" "$tmp/forms.txt"
python3 "$here/merge_reference.py" "$tmp/forms.txt" "$here/descriptions.txt" "$root/data/X86OPS.HLP"
