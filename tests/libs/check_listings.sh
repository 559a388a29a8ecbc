#!/usr/bin/env bash
# kivo --functions and --constants must list the standard libraries' declarations exactly as
# std_functions.txt and std_constants.txt hold them ("@BIN@" stands for kivo's folder).
set -uo pipefail
kivo=$1
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "$(dirname "$kivo")" && pwd -P)
status=0
"$kivo" --functions | grep '^std_' | diff -u --label expected "$here/std_functions.txt" --label "kivo --functions" - ||
  status=1
"$kivo" --constants | grep -E '^(pi|rootdir|mt[a-z]+|mb[a-z]+|mr[a-z]+)	' | sed "s|	$bin/	|	@BIN@/	|" |
  diff -u --label expected "$here/std_constants.txt" --label "kivo --constants" - || status=1
exit $status
