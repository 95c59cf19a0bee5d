#!/bin/sh
# Puts Zarn beside vim and nano: launch to the last line of a large file and
# the peak memory while it is open, in one run of the shared peer harness.
# Usage: bench/peer.sh [BUILD_DIR] [RUNS]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
runs=${2:-5}
peer=$here/../shared/tools/peerbench
[ -d "$peer" ] || peer=/work/shared/tools/peerbench
data=${TMPDIR:-/tmp}/peerbench
[ -f "$data/big.asm" ] || python3 "$peer/gen_files.py" "$data"
# Zarn: Ctrl+PgDn goes to the last line, End to its end, Alt+X quits.
python3 "$peer/bench.py" --runs "$runs" -e vim -e nano \
    --name zarn --cmd "$build/zarn {file}" --end "C-PgDn End" --quit "M-x" \
    "$data/typical.asm" "$data/big.asm"
