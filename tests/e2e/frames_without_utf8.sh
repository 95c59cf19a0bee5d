#!/bin/bash
# Under LANG=C (no UTF-8) the windows, dialogs and scroll bars still have
# their outlines: the terminal's line-drawing set draws them.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/_lib.bash"

printf 'start:  mov     eax, 1\n' > "$E2E_WORK/plain.asm"
E2E_ENV="LANG=C LC_ALL=C" start_zarn plain.asm
wait_for "F10 Menu"
SO=$'\x0e'
# capture-pane -e shows the alternate set as shift-out (SO) runs of its
# letters: l q k the top corners and line, x the sides, m j the bottom.
top=$("${E2E_TMUX[@]}" capture-pane -p -e | sed -n 2p)
[[ $top == *"${SO}lq"* && $top == *"qk"* ]] || fail "the window's top edge is not a line-drawing frame: $(printf %q "$top")"
side=$("${E2E_TMUX[@]}" capture-pane -p -e | sed -n 4p)
[[ $side == *"${SO}x"* ]] || fail "the window's side is not a line-drawing frame: $(printf %q "$side")"
bottom=$("${E2E_TMUX[@]}" capture-pane -p -e | grep -aF "1:1" | head -1)
[[ $bottom == *"${SO}m"* && $bottom == *"${SO}a"* ]] || fail "no bottom corner or scroll bar page: $(printf %q "$bottom")"
screen | grep -qF "start:  mov     eax, 1" || fail "the text is not shown"
# No character beyond ASCII reaches a terminal that cannot show it.
LC_ALL=C "${E2E_TMUX[@]}" capture-pane -p | LC_ALL=C grep -q $'[\x80-\xff]' && fail "bytes beyond ASCII on the screen"

# A dialog has its frame too.
send M-s
wait_for "Find..."
send Enter
wait_for "Text to find"
dialog=$("${E2E_TMUX[@]}" capture-pane -p -e | grep -aF "Find" | grep -avF "Search" | head -1)
[[ $dialog == *"${SO}lq"* || $dialog == *"${SO}q"* ]] || fail "the Find dialog has no frame: $(printf %q "$dialog")"
send Escape
wait_gone "Text to find"
send M-x
[[ $(wait_exit) == 0 ]] || fail "zarn did not end cleanly"
