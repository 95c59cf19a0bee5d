#!/bin/bash
# The menu bar by F10 and by Alt+letter, choosing an entry, a dialog opened
# and closed, and Alt+X quitting with exit code 0.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/_lib.bash"

prog=$(private_program_dir)
# A language file with an About entry (the shipped one has none).
cat > "$prog/zarn.lng" <<'LNG'
!MENUS
~F~ile : FILEMENU
~N~ew                 !SHIFTF8  : NEWFILE
*
E~x~it                !ALTX     : EXIT

~H~elp : HELPMENU
~A~bout                         : HELPABOUT
!END
LNG
ZARN="$prog/zarn"

start_zarn
wait_for "F10 Menu"

# F10 opens the bar; Enter drops the first menu.
send F10
sleep 0.2
send Enter
wait_for "Exit"
send Escape
send Escape
wait_gone "Exit"

# Alt+F drops the File menu, whose highlighted entry's hint replaces the
# keys; N chooses New: a window on NONAME01.ASM.
send M-f
wait_for "New"
wait_for "Create a new file in a new Edit window"
send n
wait_for "NONAME01.ASM"
wait_for "F10 Menu"

# Alt+H, A: the About box; Enter closes it.
send M-h
wait_for "About"
send a
wait_for "Zarn v1.3 beta 1.1"
send Enter
wait_gone "Zarn v1.3 beta 1.1"

# Alt+X quits (no prompt without a configuration file).
send M-x
code=$(wait_exit)
[[ "$code" == 0 ]] || fail "exit code $code, expected 0"
echo PASS
