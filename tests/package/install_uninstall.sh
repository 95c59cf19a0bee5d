#!/bin/bash
# `make install` and `make uninstall`: the install (of what is built) into a
# staging root puts the program, its data, the manual page and the examples
# in place, and `make uninstall` takes every one of them out again, folders
# named zarn included, while another program's file beside them stays.
# Usage: install_uninstall.sh BUILD_DIR
set -u
build=$(readlink -f "$1")
source_dir=$(readlink -f "$(dirname "$0")/../..")
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="/opt/some where"  # a prefix with a space
manifest="$stage/manifest"
make -s -C "$source_dir" install-only BUILD="$build" DESTDIR="$stage" PREFIX="$prefix" MANIFEST="$manifest" \
    >"$stage/install.log" 2>&1 || { cat "$stage/install.log" >&2; fail "make install-only failed"; }
[[ -s $manifest ]] || fail "no manifest $manifest"
prefix="$stage$prefix"
for f in bin/zarn share/zarn/ZARN.LNG share/zarn/ASM/NASM.CFG share/man/man1/zarn.1.gz \
         share/doc/zarn/README.md share/doc/zarn/examples/project/lib/strlen.asm; do
    [[ -e "$prefix/$f" ]] || fail "the install lacks $f"
done
mkdir -p "$prefix/share/other"
echo keep >"$prefix/share/other/file"

make -s -C "$source_dir" uninstall BUILD="$build" MANIFEST="$manifest" >"$stage/uninstall.log" 2>&1 \
    || { cat "$stage/uninstall.log" >&2; fail "make uninstall failed"; }
left=$(cd "$prefix" && find . -type f -o -type l)
[[ $left == "./share/other/file" ]] || fail "left after uninstall: $left"
zarn_dirs=$(cd "$prefix" && find . -type d -name zarn)
[[ -z $zarn_dirs ]] || fail "folders left after uninstall: $zarn_dirs"
echo PASS
