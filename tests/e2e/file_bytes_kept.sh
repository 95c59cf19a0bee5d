#!/bin/bash
# Files keep their bytes: CR LF, tabs, UTF-8 (é, 漢), bytes that are not
# UTF-8 and a missing final line break survive an edit of one line and a
# save; only that line changes. A change made on disk by another program is
# offered for reload when its window comes to the front, Zarn's own save is not.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/_lib.bash"

printf 'one\r\n\tmov eax, 1\r\nlast\r\n' > "$E2E_WORK/crlf.asm"
printf 'caf\xc3\xa9 \xe6\xbc\xa2\n\tx\t;y\nbad \xff\xfe\nend' > "$E2E_WORK/text.asm"
printf 'Zone\r\n\tmov eax, 1\r\nlast\r\n' > "$E2E_ROOT/crlf.want"
printf 'Zcaf\xc3\xa9 \xe6\xbc\xa2\n\tx\t;y\nbad \xff\xfe\nend' > "$E2E_ROOT/text.want"

start_zarn crlf.asm text.asm
wait_for "text.asm"
send -l "Z"
send F2
send M-1
wait_for "crlf.asm"
send -l "Z"
send F2
same_file "$E2E_WORK/crlf.asm" "$E2E_ROOT/crlf.want" || fail "CR LF file changed"
same_file "$E2E_WORK/text.asm" "$E2E_ROOT/text.want" || fail "UTF-8 file changed"

# Own saves raise no question; an outside change does.
send M-2
sleep 0.5
screen | grep -qF "has changed" && fail "own save offered for reload"
send M-1
sleep 0.5
screen | grep -qF "has changed" && fail "own save offered for reload"
sleep 1.1
printf 'outside\n' >> "$E2E_WORK/text.asm"
send M-2
wait_for "has changed"
send Enter
wait_for "outside"
send M-x
code=$(wait_exit)
[[ "$code" == 0 ]] || fail "exit code $code"
echo PASS
