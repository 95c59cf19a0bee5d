#!/bin/bash
# The command line: the usage text with exit code 1, and a language file
# without its end marker stopping start-up with exit code 1.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/_lib.bash"

for switch in "/?" "-h" "--help" "H"; do
    out=$("$ZARN" "$switch" 2>&1 </dev/null)
    code=$?
    [[ $code == 1 ]] || fail "'$switch' gave exit code $code"
    grep -qF "Usage    : ZARN [file(s)] [/V] [/C] [/?]" <<<"$out" || fail "'$switch' printed no usage: $out"
    grep -qF "Zarn Version 1.3 beta 1.1" <<<"$out" || fail "no banner: $out"
done

prog=$(private_program_dir)
printf '!MENUS\n~F~ile : FILEMENU\nE~x~it : EXIT\n' > "$prog/ZARN.LNG"
out=$("$prog/zarn" 2>&1 </dev/null)
code=$?
[[ $code == 1 ]] || fail "missing !END gave exit code $code"
grep -qF "Error reading menustrings from language file: No !END indicator." <<<"$out" || fail "no message: $out"
echo PASS
