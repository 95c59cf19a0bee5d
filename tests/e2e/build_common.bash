# Helpers for the build-and-run scripts, on top of _lib.bash: the real
# tools behind logging wrappers (so a script sees which tools ran and has
# time to read the progress box), zarn started with those wrappers first in
# PATH, soft checks, the colours of a screen cell and tool selection through
# the Options menu.
# Usage: ZARN=...; source "$(dirname "$0")/build_common.bash"

export LC_ALL=C.UTF-8   # string lengths below count characters, not bytes
source "$(dirname "${BASH_SOURCE[0]}")/_lib.bash"

# A tool or zarn itself may still be writing into the temporary tree while
# the servers go down.
E2E_SETTLE=0.3

E2E_BIN="$E2E_ROOT/bin"
E2E_CALLS="$E2E_ROOT/calls.log"
E2E_LIVE_CALLS="$E2E_ROOT/live-calls.log"
E2E_SOFT_FAILS=0
mkdir -p "$E2E_BIN"
: > "$E2E_CALLS"

# wrap_tool NAME [DELAY]: NAME in PATH becomes a script that logs its
# arguments, waits DELAY seconds (the progress box stays up meanwhile) and
# runs the real tool. The live checks' runs on a window's text (in the
# private temporary directory's live/ folder) go to their own log and run
# at once: they are no build steps.
wrap_tool() {
    local name=$1 delay=${2:-0} real
    require_tool "$name"
    real=$(command -v "$name")
    cat > "$E2E_BIN/$name" <<EOF
#!/bin/sh
case "\$*" in
  *'$E2E_ROOT/'*/live/*) echo "$name \$*" >> '$E2E_LIVE_CALLS'; exec '$real' "\$@" ;;
esac
echo "$name \$*" >> '$E2E_CALLS'
sleep $delay
exec '$real' "\$@"
EOF
    chmod +x "$E2E_BIN/$name"
}

# calls NAME: how often the wrapped tool NAME has run so far.
calls() { grep -c "^$1 " "$E2E_CALLS"; }

# start_zarn_tools [args...]: start_zarn with the wrappers first in PATH;
# the working directory is $E2E_DIR (default $E2E_WORK).
start_zarn_tools() {
    local dir=${E2E_DIR:-$E2E_WORK}
    local cmd="cd '$dir' && env -i PATH='$E2E_BIN':/usr/bin:/bin TERM=xterm-256color LANG=C.UTF-8 HOME='$E2E_HOME' TEMP='$E2E_ROOT' $E2E_SANITIZERS"
    cmd+=" '$ZARN'"
    local a
    for a in "$@"; do cmd+=" '$a'"; done
    cmd+="; echo \$? > '$E2E_ROOT/exit'; sleep 60"
    "${E2E_TMUX[@]}" new-session -d -x 100 -y 30 "$cmd" || { echo "FAIL: tmux did not start" >&2; exit 1; }
}

# seen TEXT [seconds]: true once the screen shows TEXT; false after the time.
seen() {
    local text=$1 limit=${2:-10} i
    for ((i = 0; i < limit * 20; i++)); do
        screen | grep -qF -- "$text" && return 0
        sleep 0.05
    done
    return 1
}

# soft_fail MESSAGE: reports a failure with the screen and goes on; the
# script's end (finish) turns it into a non-zero exit.
soft_fail() {
    echo "FAIL: $*" >&2
    echo "--- screen ---" >&2
    screen >&2
    E2E_SOFT_FAILS=$((E2E_SOFT_FAILS + 1))
}

finish() {
    if ((E2E_SOFT_FAILS > 0)); then
        echo "FAILED: $E2E_SOFT_FAILS check(s)" >&2
        exit 1
    fi
    echo PASS
    exit 0
}

# colours_at TEXT [OFFSET]: "FG BG" (SGR numbers, 39/49 for the defaults) of
# the character OFFSET (default 0) columns after the start of TEXT on the
# first screen row that contains TEXT; empty when no row does.
colours_at() {
    local text=$1 offset=${2:-0} plain row=-1 i
    mapfile -t plain < <("${E2E_TMUX[@]}" capture-pane -p)
    for i in "${!plain[@]}"; do
        if [[ "${plain[$i]}" == *"$text"* ]]; then row=$i; break; fi
    done
    ((row >= 0)) || return 0
    local before=${plain[$row]%%"$text"*}
    local want=$((${#before} + offset))
    local line
    line=$("${E2E_TMUX[@]}" capture-pane -p -e | sed -n "$((row + 1))p")
    local fg=39 bg=49 col=0 n=${#line} c params p k
    for ((i = 0; i < n; i++)); do
        c=${line:i:1}
        if [[ "$c" == $'\e' && "${line:i+1:1}" == "[" ]]; then
            params=${line:i+2}
            params=${params%%m*}
            i=$((i + 2 + ${#params}))
            IFS=';' read -ra p <<< "${params:-0}"
            local k
            for ((k = 0; k < ${#p[@]}; k++)); do
                case ${p[$k]} in
                    0|'') fg=39; bg=49 ;;
                    3[0-7]|39|9[0-7]) fg=${p[$k]} ;;
                    4[0-7]|49|10[0-7]) bg=${p[$k]} ;;
                    38|48) k=$((k + 2)) ;;   # 256-colour forms are not used by zarn
                esac
            done
            continue
        fi
        if ((col == want)); then echo "$fg $bg"; return 0; fi
        col=$((col + 1))
    done
}

# select_tool LETTER TITLE DOWNS NAME: Options|<LETTER> opens the selection
# dialog TITLE; DOWNS presses of Down move from the first tool to the wanted
# one; OK opens the tool's options dialog (titled NAME), which OK closes.
select_tool() {
    local letter=$1 title=$2 downs=$3 name=$4 i
    send M-o
    seen "Environment" 5 || fail "the Options menu did not open"
    send "$letter"
    seen "$title" 3 || fail "Options menu entry '$letter' opens no \"$title\" dialog, so $name cannot be selected"
    for ((i = 0; i < downs; i++)); do send Down; done
    sleep 0.2
    send Enter
    wait_gone "$title" 5
    seen "Conditional defines" 5 || fail "no options dialog of $name after the selection"
    seen "$name" 1 || fail "the options dialog is not the one of $name"
    send Enter
    wait_gone "Conditional defines" 5
}

# tools_first KIND FILE: runs zarn from a private program directory (a copy
# of the binary and its data) whose KIND/FILELIST.TXT (ASM, LINK or COMPILE)
# names FILE first, so that tool is the one selected without configuration.
tools_first() {
    local kind=$1 file=$2 dir="$E2E_ROOT/prog" src
    if [[ ! -x "$dir/zarn" ]]; then
        src=$(dirname "$ZARN")
        mkdir -p "$dir"
        cp "$ZARN" "$dir/zarn"
        cp -r "$src/ASM" "$src/LINK" "$src/COMPILE" "$dir/"
        find "$src" -maxdepth 1 -type f \( -iname '*.lng' -o -iname '*.hlp' -o -iname '*.ini' -o -iname '*.mac' \) \
            -exec cp {} "$dir/" \;
    fi
    { echo "$file"; grep -vix "$file" "$dir/$kind/FILELIST.TXT"; } > "$dir/$kind/list.new"
    mv "$dir/$kind/list.new" "$dir/$kind/FILELIST.TXT"
    ZARN="$dir/zarn"
}

# save_project: Alt+P, Save project, and Enter in the Save Project dialog,
# until the dialog is gone.
save_project() {
    send M-p
    wait_for "Save project"
    send s
    wait_for "Save Project" 5
    sleep 0.3
    send Enter
    wait_gone "Save Project" 5
}

# run_and_see OUTPUT: Run (Ctrl+F9), then the user screen (Alt+F5) until it
# shows OUTPUT; a key goes back to the IDE.
run_and_see() {
    send C-F9
    end_program_screen
    send M-F5
    wait_for "$1" 10
    send x
    wait_for "F10 Menu"
}

# append_line_and_save TEXT FILE PATTERN: a new line with TEXT at the end of
# the current window's text (Ctrl+Q C), saved with F2; waits up to 2 seconds
# for FILE to match PATTERN (the caller checks that it does).
append_line_and_save() {
    local text=$1 file=$2 pattern=$3 i
    send C-q c
    send Enter
    send -l "$text"
    send F2
    for ((i = 0; i < 40; i++)); do grep -q "$pattern" "$file" && break; sleep 0.05; done
}
