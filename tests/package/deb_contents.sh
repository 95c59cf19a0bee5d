#!/bin/bash
# `make deb`'s package, built by CPack from a build tree: its file list holds
# the executable, the shipped data and the manual page under /usr, and its
# control data the runtime libraries and the recommended tools.
# Usage: deb_contents.sh BUILD_DIR
set -u
build=$(readlink -f "$1")
command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null || { echo "SKIP: no dpkg-dev"; exit 77; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$out"/zarn_*.deb 2>/dev/null | head -1)
[[ -n $deb ]] || fail "no package in $out"
list=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for f in ./usr/bin/zarn ./usr/share/zarn/ZARN.LNG ./usr/share/zarn/ZARN.HLP ./usr/share/zarn/ZARN.MAC \
         ./usr/share/zarn/PIPELINE.INI ./usr/share/zarn/ASM/NASM.CFG ./usr/share/zarn/LINK/ \
         ./usr/share/man/man1/zarn.1; do
    grep -qxF -- "$f" <<<"$list" || fail "the package lacks $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
[[ $depends == *libncursesw6* && $depends == *libc6* ]] || fail "Depends: $depends"
for t in nasm yasm fasm binutils gcc gdb llvm; do
    [[ ", $recommends," == *", $t,"* ]] || fail "Recommends lacks $t: $recommends"
done
echo PASS
