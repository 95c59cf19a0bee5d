# Helpers for the debugger scripts, on top of build_common.bash: gdb, nasm
# and ld required, and the colours of a cell some columns into a text.
# Usage: ZARN=...; source "$(dirname "$0")/debug_common.bash"

source "$(dirname "${BASH_SOURCE[0]}")/build_common.bash"
require_tool gdb nasm ld

# colours_in TEXT OFFSET: "FG BG" of the cell OFFSET columns after the start
# of TEXT on the first row that shows it.
colours_in() {
    local text=$1 offset=$2 plain row=-1 i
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
            for ((k = 0; k < ${#p[@]}; k++)); do
                case ${p[$k]} in
                    0|'') fg=39; bg=49 ;;
                    3[0-7]|39|9[0-7]) fg=${p[$k]} ;;
                    4[0-7]|49|10[0-7]) bg=${p[$k]} ;;
                    38|48) k=$((k + 2)) ;;
                esac
            done
            continue
        fi
        if ((col == want)); then echo "$fg $bg"; return 0; fi
        col=$((col + 1))
    done
}

# wait_colours TEXT OFFSET COLOURS [seconds]: until that cell has COLOURS.
wait_colours() {
    local text=$1 offset=$2 want=$3 limit=${4:-10} i
    for ((i = 0; i < limit * 20; i++)); do
        [[ "$(colours_in "$text" "$offset")" == "$want" ]] && return 0
        sleep 0.05
    done
    fail "'$text'+$offset has colours '$(colours_in "$text" "$offset")', not '$want'"
}
