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

# A sanitizer build of zarn writes its reports into files here, never onto
# the screen; any report fails the script at its end.
E2E_SANITIZERS="ASAN_OPTIONS=log_path=$E2E_ROOT/sanitizer:detect_leaks=1 UBSAN_OPTIONS=log_path=$E2E_ROOT/sanitizer:print_stacktrace=1"

# The servers go down; after E2E_SETTLE seconds (for a tool or zarn still
# writing into the temporary tree) the tree goes, and a sanitizer report
# turns the script's exit code into a failure.
E2E_SETTLE=0
e2e_cleanup() {
    local status=$? i report
    for ((i = 0; i <= E2E_SERVERS; i++)); do tmux -L "zarn-$$-$i" -f /dev/null kill-server >/dev/null 2>&1; done
    sleep "$E2E_SETTLE"
    for report in "$E2E_ROOT"/sanitizer.*; do
        [[ -f $report ]] || continue
        echo "FAIL: a sanitizer reported:" >&2
        cat "$report" >&2
        status=1
    done
    rm -rf "$E2E_ROOT"
    exit "$status"
}

# new_server: ends the running zarn and starts afresh on a server of its own.
new_server() {
    "${E2E_TMUX[@]}" kill-server >/dev/null 2>&1
    E2E_SERVERS=$((E2E_SERVERS + 1))
    E2E_TMUX=(tmux -L "zarn-$$-$E2E_SERVERS" -f /dev/null)
    rm -f "$E2E_ROOT/exit"
}
trap e2e_cleanup EXIT

# The exit code ctest counts as a skip (SKIP_RETURN_CODE of every script).
E2E_SKIPPED=77

# require_tool NAME...: the script needs these programs. A missing one skips
# the script; in CI (CI=true), where the set-up installs them all, it fails.
require_tool() {
    local name
    for name in "$@"; do
        command -v "$name" >/dev/null && continue
        if [[ ${CI:-} == true ]]; then
            echo "FAIL: $name is not installed, though scripts/setup.sh installs it" >&2
            exit 1
        fi
        echo "SKIP: $name is not installed"
        exit "$E2E_SKIPPED"
    done
}

require_tool tmux

fail() {
    echo "FAIL: $*" >&2
    echo "--- screen ---" >&2
    screen >&2
    exit 1
}

# start_zarn [args...]: runs the binary in $E2E_WORK; its exit code goes to
# $E2E_ROOT/exit when it ends. E2E_ENV adds variables ("DISPLAY=:5").
start_zarn() {
    local cmd="cd '$E2E_WORK' && env -i PATH=/usr/bin:/bin TERM=xterm-256color LANG=C.UTF-8 HOME='$E2E_HOME' TEMP='$E2E_ROOT' ${E2E_ENV:-} $E2E_SANITIZERS"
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

# same_file FILE WANT [seconds]: true once FILE has the bytes of WANT (a
# save may still be under way); false after the time.
same_file() {
    local file=$1 want=$2 limit=${3:-10} i
    for ((i = 0; i < limit * 20; i++)); do
        cmp -s "$file" "$want" && return 0
        sleep 0.05
    done
    return 1
}

# end_program_screen [seconds]: after Run, waits for the program's screen
# ("Exitcode : " on its bottom row) and ends it with a key, which that
# screen uses up.
end_program_screen() {
    wait_for "Exitcode : " "${1:-20}"
    # The normal screen may still show the last run's line: the program
    # (a short one) ends first, or the key would be its input.
    sleep 1
    send Space
    wait_gone "Exitcode : "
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
