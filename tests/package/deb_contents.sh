#!/bin/bash
# `make deb`'s package, built by CPack from a build tree: its file list holds
# the executable, the shipped data, the compressed manual page, the
# copyright file, the change log and the examples under /usr, its control
# data the runtime libraries, the recommended tools and the program's own
# version, and lintian finds no error in it.
# Usage: deb_contents.sh BUILD_DIR
set -u
build=$(readlink -f "$1")
# A missing tool skips outside CI; in CI, where scripts/setup.sh installs them, it fails.
for tool in dpkg-deb dpkg-shlibdeps file lintian; do
    command -v "$tool" >/dev/null && continue
    [[ ${CI:-} == true ]] && { echo "FAIL: $tool is not installed, though scripts/setup.sh installs it" >&2; exit 1; }
    echo "SKIP: no $tool"
    exit 77
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$out"/zarn_*.deb 2>/dev/null | head -1)
[[ -n $deb ]] || fail "no package in $out"
list=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for f in ./usr/bin/zarn ./usr/share/zarn/ZARN.LNG ./usr/share/zarn/ZARN.HLP ./usr/share/zarn/ZARN.MAC \
         ./usr/share/zarn/PIPELINE.INI ./usr/share/zarn/ASM/NASM.CFG ./usr/share/zarn/LINK/ \
         ./usr/share/man/man1/zarn.1.gz ./usr/share/doc/zarn/copyright ./usr/share/doc/zarn/changelog.gz \
         ./usr/share/doc/zarn/examples/hello.asm ./usr/share/doc/zarn/examples/project/demo.apf; do
    grep -qxF -- "$f" <<<"$list" || fail "the package lacks $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
[[ $depends == *libncursesw6* && $depends == *libc6* ]] || fail "Depends: $depends"
for t in nasm yasm fasm binutils gcc gdb llvm; do
    [[ ", $recommends," == *", $t,"* ]] || fail "Recommends lacks $t: $recommends"
done
# One version: the package's is the program's ("1.3 beta 1.1" as "1.3~beta1.1").
version=$("$build/zarn" --version)
version=${version#Zarn Version }
[[ $(dpkg-deb -f "$deb" Version) == "${version// beta /~beta}" ]] \
    || fail "package version $(dpkg-deb -f "$deb" Version), program version $version"
# The description's first line is the summary; the lines after it say more.
description=$(dpkg-deb -f "$deb" Description)
[[ $(sed -n 2p <<<"$description") != " $(sed -n 1p <<<"$description")" ]] || fail "the description repeats its summary"
[[ $(dpkg-deb -f "$deb" Maintainer) != *@localhost* ]] || fail "maintainer at localhost"

# lintian fails on an error tag (or when it cannot check at all).
lintian --fail-on error --no-tag-display-limit "$deb" >"$out/lintian.log" 2>&1 \
    || { cat "$out/lintian.log" >&2; fail "lintian reports errors"; }
echo PASS
