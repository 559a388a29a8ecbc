#!/usr/bin/env bash
# Runs one golden case: kivo's standard output and error, in the order written, must equal
# NAME.out. NAME.in, when present, is the standard input. Includes resolve beside the case.
set -uo pipefail
kivo=$1
case_file=$2
dir=$(dirname "$case_file")
name=$(basename "$case_file" .kv)
input=/dev/null
[ -f "$dir/$name.in" ] && input="$dir/$name.in"
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
cd "$dir" || exit 1
"$kivo" --no-gui "$name.kv" <"$input" >"$actual" 2>&1
status=$?
# Sanitizer builds note once that the engine switches to its own stack; that is not kivo's output.
sed -i "/^==[0-9]*==WARNING: ASan doesn't fully support makecontext\/swapcontext/d" "$actual"
if ! diff -u --label "$name.out" --label "$name (kivo)" "$name.out" "$actual"; then
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "kivo exited with status $status"
  exit 1
fi
