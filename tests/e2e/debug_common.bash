# Helpers for the debugger scripts, on top of build_common.bash: gdb, nasm
# and ld required, and waiting for a cell's colours.
# Usage: ZARN=...; source "$(dirname "$0")/debug_common.bash"

source "$(dirname "${BASH_SOURCE[0]}")/build_common.bash"
require_tool gdb nasm ld

# wait_colours TEXT OFFSET COLOURS [seconds]: until that cell has COLOURS.
wait_colours() {
    local text=$1 offset=$2 want=$3 limit=${4:-10} i
    for ((i = 0; i < limit * 20; i++)); do
        [[ "$(colours_at "$text" "$offset")" == "$want" ]] && return 0
        sleep 0.05
    done
    fail "'$text'+$offset has colours '$(colours_at "$text" "$offset")', not '$want'"
}

# quit_after_debugging: ends the debugging session (Alt+Q), then zarn
# (Alt+X), which has to exit with 0.
quit_after_debugging() {
    local code
    send M-q
    sleep 0.3
    send M-x
    code=$(wait_exit 10)
    [[ "$code" == 0 ]] || fail "exit code $code"
}
