#!/bin/sh
# Puts Zarn beside vim and nano: launch to the end of the last line of a large
# file and the peak memory while it is open, in one run of the shared peer
# harness (a private tmux server, pane 120x40).
# Usage: bench/peer.sh [BUILD_DIR] [RUNS] [FILE...]
#   BUILD_DIR  holds the Release `zarn` binary (default: build-bench)
#   RUNS       timed runs per editor and file (default: 5)
#   FILE...    default: typical.asm and big.asm of the generated inputs
# Results: <tmp>/peerbench-results/<timestamp>/summary.md (the path is printed).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
# The editors run in the file's directory: the binary needs a full path.
build=$(cd "$build" 2>/dev/null && pwd || echo "$build")
runs=${2:-5}
[ $# -gt 2 ] && shift 2 || set --
peer=$here/../shared/tools/peerbench
[ -d "$peer" ] || peer=/work/shared/tools/peerbench
zarn=$build/zarn
if [ ! -x "$zarn" ]; then
    echo "peer.sh: no $zarn; build it: cmake --build $build --target zarn" >&2
    exit 1
fi
data=${TMPDIR:-/tmp}/peerbench
[ -f "$data/big.asm" ] || python3 "$peer/gen_files.py" "$data"
[ $# -gt 0 ] || set -- "$data/typical.asm" "$data/big.asm"
# Zarn: Ctrl+PgDn goes to the end of the text (WordStar keys), End to the end
# of that line (the marker sits there), Alt+X quits.
exec python3 "$peer/bench.py" --runs "$runs" -e harness-floor -e vim -e nano \
    --name zarn --cmd "$zarn {file}" --end "C-PgDn End" --quit "M-x" "$@"
