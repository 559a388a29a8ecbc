#!/usr/bin/env bash
# kivo --functions and --constants must list the standard and system libraries' declarations
# exactly as std_functions.txt, std_constants.txt, api_functions.txt and api_constants.txt hold
# them ("@BIN@" stands for kivo's folder).
set -uo pipefail
kivo=$1
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "$(dirname "$kivo")" && pwd -P)
status=0
"$kivo" --functions | grep '^std_' | diff -u --label expected "$here/std_functions.txt" --label "kivo --functions" - ||
  status=1
"$kivo" --functions | grep '^api_' | diff -u --label expected "$here/api_functions.txt" --label "kivo --functions" - ||
  status=1
"$kivo" --constants | grep -E '^(pi|rootdir|mt[a-z]+|mb(ok|yesno)|mr[a-z]+)	' | sed "s|	$bin/	|	@BIN@/	|" |
  diff -u --label expected "$here/std_constants.txt" --label "kivo --constants" - || status=1
"$kivo" --constants | grep -E '^(mb(left|middle|right)|sw[a-z]+|hwnd[a-z]+|srccopy|srcinvert|dstinvert|mergecopy|blackness|whiteness)	' |
  diff -u --label expected "$here/api_constants.txt" --label "kivo --constants" - || status=1
exit $status
