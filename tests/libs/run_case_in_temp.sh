#!/usr/bin/env bash
# Runs one library case through the kivo golden runner inside a fresh temporary directory, so
# that cases may create files and directories. "@DIR@" in NAME.out stands for that directory;
# NAME.setup.sh, when present, runs there first (for example to hold a file lock).
set -uo pipefail
runner=$1
kivo=$2
case_file=$3
source_dir=$(cd "$(dirname "$case_file")" && pwd)
name=$(basename "$case_file" .kv)
work=$(mktemp -d)
work=$(cd "$work" && pwd -P)
trap 'rm -rf "$work"' EXIT
cp "$case_file" "$work/"
[ -f "$source_dir/$name.in" ] && cp "$source_dir/$name.in" "$work/"
sed "s|@DIR@|$work|g" "$source_dir/$name.out" >"$work/$name.out"
if [ -f "$source_dir/$name.setup.sh" ]; then
  (cd "$work" && bash "$source_dir/$name.setup.sh") || exit 1
fi
bash "$runner" "$kivo" "$work/$name.kv"
