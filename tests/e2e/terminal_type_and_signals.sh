#!/bin/bash
# The terminal type and the signals that end Zarn: TERM=dumb is refused with
# TERM named as the reason; SIGTERM and SIGHUP give the terminal back and
# remove the private temporary directory, as a normal quit does.
ZARN=$(readlink -f "$1")
source "$(dirname "$0")/_lib.bash"

# TERM=dumb: refused on the console, exit code 1.
"${E2E_TMUX[@]}" new-session -d -x 100 -y 30 \
    "cd '$E2E_WORK' && env -i PATH=/usr/bin:/bin TERM=dumb LANG=C.UTF-8 HOME='$E2E_HOME' TEMP='$E2E_ROOT' '$ZARN'; echo \$? > '$E2E_ROOT/exit'; sleep 60" ||
    fail "tmux did not start"
code=$(wait_exit)
[[ "$code" == 1 ]] || fail "TERM=dumb: exit code $code"
screen | grep -qF "TERM=dumb" || fail "TERM=dumb: the reason is not named"

# The process id of the zarn that the pane's shell runs.
zarn_pid() {
    local shell
    shell=$("${E2E_TMUX[@]}" display-message -p '#{pane_pid}')
    pgrep -P "$shell" | head -1
}

private_dirs() { find "$E2E_ROOT" -maxdepth 1 -name 'zarn??????' -type d | wc -l; }

for sig in TERM HUP; do
    new_server
    start_zarn
    wait_for "F10 Menu"
    [[ $(private_dirs) == 1 ]] || fail "SIG$sig: no private temporary directory"
    pid=$(zarn_pid)
    [[ -n "$pid" ]] || fail "SIG$sig: no zarn process"
    kill -"$sig" "$pid"
    wait_exit >/dev/null
    [[ $(private_dirs) == 0 ]] || fail "SIG$sig: the private temporary directory stayed"
done
echo PASS
