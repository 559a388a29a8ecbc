#!/usr/bin/env bash
# kivo --functions and --constants must list vcl_vcl's add functions and the forty constants
# exactly as vcl_functions.txt and vcl_constants.txt hold them. Listing needs no display.
set -uo pipefail
kivo=$1
here=$(cd "$(dirname "$0")" && pwd)
status=0
env -u DISPLAY -u QT_QPA_PLATFORM "$kivo" --functions | grep '^vcl_vcl	' |
  diff -u --label expected "$here/vcl_functions.txt" --label "kivo --functions" - || status=1
names=$(cut -f1 "$here/vcl_constants.txt" | paste -sd'|')
env -u DISPLAY -u QT_QPA_PLATFORM "$kivo" --constants | grep -E "^($names)	" |
  diff -u --label expected "$here/vcl_constants.txt" --label "kivo --constants" - || status=1
exit $status
