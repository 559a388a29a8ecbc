#!/usr/bin/env bash
# Runs every benchmark that the build made.
set -euo pipefail
dir=$1
shopt -s nullglob
for b in "$dir"/bin/bench_*; do
  echo "== $(basename "$b")"
  "$b" --benchmark_counters_tabular=true
done
