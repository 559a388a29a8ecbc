#!/usr/bin/env bash
# clang-tidy over the project's own sources, with the checks in .clang-tidy.
# The compiler's own warnings are the test build's job (-w here).
# Usage: scripts/tidy.sh BUILD_DIR   (a configured and built tree: Qt's generated headers must exist)
set -euo pipefail
build_dir=${1:?build directory}
cd "$(dirname "$0")/.."
files=$(git ls-files 'src/*.cpp' 'tests/*.cpp')
run-clang-tidy -quiet -extra-arg=-w -p "$build_dir" -j "$(nproc)" $files
