# Helpers for the end-to-end scripts: run zarn in a private tmux server of a
# fixed size, read its screen, send keys, wait for texts with a timeout.
# Usage: source this file after setting ZARN to the binary.

set -u
E2E_SERVERS=0
E2E_TMUX=(tmux -L "zarn-$$-0" -f /dev/null)
E2E_ROOT=$(mktemp -d)
E2E_HOME="$E2E_ROOT/home"
E2E_WORK="$E2E_ROOT/work"
mkdir -p "$E2E_HOME" "$E2E_WORK"

e2e_cleanup() {
    local i
    for ((i = 0; i <= E2E_SERVERS; i++)); do tmux -L "zarn-$$-$i" -f /dev/null kill-server >/dev/null 2>&1; done
    rm -rf "$E2E_ROOT"
}

# new_server: ends the running zarn and starts afresh on a server of its own.
new_server() {
    "${E2E_TMUX[@]}" kill-server >/dev/null 2>&1
    E2E_SERVERS=$((E2E_SERVERS + 1))
    E2E_TMUX=(tmux -L "zarn-$$-$E2E_SERVERS" -f /dev/null)
    rm -f "$E2E_ROOT/exit"
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- screen ---" >&2
    screen >&2
    exit 1
}

# start_zarn [args...]: runs the binary in $E2E_WORK; its exit code goes to
# $E2E_ROOT/exit when it ends.
start_zarn() {
    local cmd="cd '$E2E_WORK' && env -i PATH=/usr/bin:/bin TERM=xterm-256color LANG=C.UTF-8 HOME='$E2E_HOME' TEMP='$E2E_ROOT'"
    cmd+=" '$ZARN'"
    local a
    for a in "$@"; do cmd+=" '$a'"; done
    cmd+="; echo \$? > '$E2E_ROOT/exit'; sleep 60"
    "${E2E_TMUX[@]}" new-session -d -x 100 -y 30 "$cmd" || { echo "FAIL: tmux did not start" >&2; exit 1; }
}

screen() { "${E2E_TMUX[@]}" capture-pane -p 2>/dev/null; }

send() { "${E2E_TMUX[@]}" send-keys "$@"; }

# wait_for TEXT [seconds]: until the screen shows TEXT (fixed string).
wait_for() {
    local text=$1 limit=${2:-10} i
    for ((i = 0; i < limit * 20; i++)); do
        screen | grep -qF -- "$text" && return 0
        sleep 0.05
    done
    fail "timed out waiting for '$text'"
}

# wait_gone TEXT [seconds]: until the screen no longer shows TEXT.
wait_gone() {
    local text=$1 limit=${2:-10} i
    for ((i = 0; i < limit * 20; i++)); do
        screen | grep -qF -- "$text" || return 0
        sleep 0.05
    done
    fail "'$text' stayed on the screen"
}

# wait_exit [seconds]: prints the exit code once zarn has ended.
wait_exit() {
    local limit=${1:-10} i
    for ((i = 0; i < limit * 20; i++)); do
        if [[ -s "$E2E_ROOT/exit" ]]; then cat "$E2E_ROOT/exit"; return 0; fi
        sleep 0.05
    done
    fail "zarn did not end"
}

# A private copy of the program with its own language file: the program
# directory is the directory of the executable.
private_program_dir() {
    local dir="$E2E_ROOT/prog"
    mkdir -p "$dir"
    cp "$ZARN" "$dir/zarn"
    echo "$dir"
}
