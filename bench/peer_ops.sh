#!/bin/sh
# Puts Zarn's save, find and replace-all figures beside vim and sed on the
# same bytes in the same run. vim runs as a whole process in Ex mode
# (`vim -u NONE -es`), so every vim figure includes loading the file; the
# "load only" row is subtracted to get the operation alone. nano has no batch
# mode, so it has no row here.
# Usage: bench/peer_ops.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR  holds bench/bench_editor_files and bench/bench_editor_search
#              (make bench; default: build-bench)
# Results: <tmp>/zarn-peer-ops/*.json (hyperfine) and *.txt (Google Benchmark).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
build=$(cd "$build" 2>/dev/null && pwd || echo "$build")
runs=${2:-10}
tmp=${TMPDIR:-/tmp}
out=$tmp/zarn-peer-ops
mkdir -p "$out"
command -v hyperfine >/dev/null || { echo "peer_ops.sh: needs hyperfine" >&2; exit 1; }

# The same texts the Google benchmarks make: 65,000 lines of 980..990
# characters, a word on every line (replace) or one word on the last (find).
python3 - "$tmp" <<'EOF'
import sys
d = sys.argv[1]
line = ("        mov     ax,[bx+si+2]        ; load the word " * 30)[:990]
with open(d + "/zarn-peer-replace.src", "w") as f:
    f.write("\n".join("TARGET " + line[:980] for _ in range(65000)) + "\n")
with open(d + "/zarn-peer-find.asm", "w") as f:
    f.write("\n".join([line] * 65000) + " NEEDLE\n")
EOF
src=$tmp/zarn-peer-replace.src
work=$tmp/zarn-peer-replace.asm
find=$tmp/zarn-peer-find.asm
cp "$src" "$work"
vim="vim -u NONE -i NONE -N -n -es"

echo "== replace all (65,000 occurrences), save"
hyperfine -N --style basic --warmup 2 --runs "$runs" --export-json "$out/replace.json" \
    --prepare "cp $src $work" \
    -n "vim load only" "$vim '+q!' $work" \
    -n "vim load+replace" "$vim '+%s/TARGET/OTHER/g' '+q!' $work" \
    -n "vim load+replace+save" "$vim '+%s/TARGET/OTHER/g' '+wq' $work" \
    -n "vim load+save" "$vim '+w' '+q!' $work" \
    -n "sed -i" "sed -i s/TARGET/OTHER/g $work"

echo "== find a word only on the last line"
hyperfine -N --style basic --warmup 2 --runs "$runs" --export-json "$out/find.json" \
    -n "vim load only" "$vim '+q!' $find" \
    -n "vim load+find" "$vim '+/NEEDLE' '+q!' $find" \
    -n "grep -n" "grep -n NEEDLE $find"

echo "== Zarn (operation benchmarks on the same sizes)"
"$build/bench/bench_editor_files" --benchmark_min_time=0.2 | tee "$out/zarn_files.txt"
"$build/bench/bench_editor_search" --benchmark_min_time=0.2 | tee "$out/zarn_search.txt"
rm -f "$src" "$work" "$find"
