#!/bin/bash
# With an X display, copy in Zarn reaches the X clipboard through xclip, and
# paste (Ctrl+K P) takes a text copied there by another program afterwards;
# while the clipboard holds what Zarn copied, paste takes Zarn's own block.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/_lib.bash"
require_tool Xvfb xclip

# A display of our own, on a number nobody uses.
for ((n = 50 + $$ % 400; n < 1000; n++)); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || break
done
Xvfb ":$n" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'st=$?; kill $xvfb 2>/dev/null; (exit $st); e2e_cleanup' EXIT
board() { DISPLAY=":$n" xclip -o -selection clipboard 2>/dev/null; }
for ((i = 0; i < 100; i++)); do
    printf 'start' | DISPLAY=":$n" xclip -i -selection clipboard 2>/dev/null && break
    sleep 0.05
done
[[ $(board) == start ]] || fail "Xvfb did not come up"

printf 'alpha beta\n' > "$E2E_WORK/clip.asm"
E2E_ENV="DISPLAY=:$n"
start_zarn clip.asm
wait_for "alpha beta"

# Mark "alpha" and copy it through the Edit menu.
send C-k b Right Right Right Right Right C-k k
send M-e
wait_for "Copy"
send c
for ((i = 0; i < 100; i++)); do [[ $(board) == alpha ]] && break; sleep 0.05; done
[[ $(board) == alpha ]] || fail "the X clipboard holds '$(board)', not the copied block"

# The clipboard holds what Zarn copied: paste gives Zarn's block.
send End C-k p
wait_for "alpha betaalpha"

# Another program copies: paste takes its text.
printf 'from X' | DISPLAY=":$n" xclip -i -selection clipboard 2>/dev/null
send End C-k p
wait_for "alpha betaalphafrom X"
send F2
printf 'alpha betaalphafrom X\n' > "$E2E_ROOT/clip.want"
same_file "$E2E_WORK/clip.asm" "$E2E_ROOT/clip.want" ||
    fail "saved text: $(od -c "$E2E_WORK/clip.asm" | head -3)"
send M-x
code=$(wait_exit)
[[ "$code" == 0 ]] || fail "exit code $code"
echo PASS
