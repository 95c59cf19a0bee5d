#!/bin/sh
# Runs every fuzz target of a fuzz build for SECONDS each, JOBS at a time,
# on its own growing corpus and its seed corpus (tests/fuzz/corpus/NAME, if
# any). A target that finds something shows the end of its log, and the
# exit code is not 0.
# Usage: run_fuzzers.sh FUZZ_BUILD_DIR SECONDS JOBS
set -eu
if [ "$1" = --one ]; then  # --one FUZZ_BUILD_DIR SECONDS TARGET: one of them
  build=$2 seconds=$3 target=$4
  n=$(basename "$target")
  seeds=$(cd "$(dirname "$0")/.." && pwd)/tests/fuzz/corpus/$n
  mkdir -p "$build/corpus/$n"
  echo "fuzz: $n for $seconds s"
  set -- "$build/corpus/$n"
  if [ -d "$seeds" ]; then set -- "$@" "$seeds"; fi
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
    "$@" >"$build/$n.log" 2>&1 && exit 0
  echo "fuzz: $n FAILED; the end of $build/$n.log:"
  tail -n 40 "$build/$n.log"
  exit 1
fi
build=$1 seconds=$2 jobs=$3
for f in "$build"/fuzz/fuzz_*; do
  if [ -x "$f" ]; then printf '%s\n' "$f"; fi
done | xargs -d '\n' -P "$jobs" -n 1 sh "$0" --one "$build" "$seconds"
