#!/bin/bash
# The command line: the usage text (exit code 0 for --help, 1 otherwise),
# and a language file without its end marker stopping start-up with exit
# code 1.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/_lib.bash"

for case in "/?:1" "-h:1" "--help:0" "H:1"; do
    switch=${case%:*}
    out=$("$ZARN" "$switch" 2>&1 </dev/null)
    code=$?
    [[ $code == "${case##*:}" ]] || fail "'$switch' gave exit code $code"
    grep -qF "Usage    : zarn [file(s)] [/V] [/?]" <<<"$out" || fail "'$switch' printed no usage: $out"
    grep -qF "Zarn Version 1.3 beta 1.1" <<<"$out" || fail "no banner: $out"
done

prog=$(private_program_dir)
printf '!MENUS\n~F~ile : FILEMENU\nE~x~it : EXIT\n' > "$prog/ZARN.LNG"
out=$("$prog/zarn" 2>&1 </dev/null)
code=$?
[[ $code == 1 ]] || fail "missing !END gave exit code $code"
grep -qF "Error reading menustrings from language file: No !END indicator." <<<"$out" || fail "no message: $out"
echo PASS
