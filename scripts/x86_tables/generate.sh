#!/bin/sh
# Regenerates the x86-64 keyword tables (src/asmtools/x86_keyword_data.h) and
# the x86-64 reference (data/X86OPS.HLP) from the assemblers' instruction
# tables, whose versions INPUTS names. Needs python3 and nasm (the examples
# are checked with it); the normal build needs neither: the output is kept in
# the repository.
#   generate.sh [SOURCES_DIR]
# SOURCES_DIR holds the unpacked nasm and binutils sources (nasm-VERSION/,
# binutils-VERSION/); without it they are fetched into a temporary folder
# with `apt-get source` (as root, with a deb-src entry) through
# /work/shared/tools/realcode/get.sh when that exists.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
nasm_version=$(sed -n 's/^nasm //p' "$here/INPUTS")
binutils_version=$(sed -n 's/^binutils //p' "$here/INPUTS")
if [ $# -ge 1 ]; then
    src=$1
else
    src=$(mktemp -d)
    trap 'rm -rf "$src"' EXIT
    if [ -x /work/shared/tools/realcode/get.sh ]; then
        /work/shared/tools/realcode/get.sh "$src" nasm binutils >/dev/null
    else
        (cd "$src" && apt-get source -qq nasm binutils >/dev/null)
    fi
fi
nasm_dir=$(ls -d "$src"/nasm-* | head -1)
binutils_dir=$(ls -d "$src"/binutils-* | head -1)
case "$nasm_dir" in *"-$nasm_version") ;; *) echo "warning: $nasm_dir is not nasm $nasm_version (INPUTS)" >&2 ;; esac
case "$binutils_dir" in *"-$binutils_version") ;; *) echo "warning: $binutils_dir is not binutils $binutils_version (INPUTS)" >&2 ;; esac
PYTHONDONTWRITEBYTECODE=1 python3 "$here/generate.py" "$nasm_dir" "$binutils_dir" "$root"
