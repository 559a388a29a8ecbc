#!/bin/sh
# includes_below.sh FOLDER PATTERN: fails, naming each include, where a source in FOLDER includes a
# header whose path PATTERN (an extended regular expression) matches.
folder=$1
pattern=$2
if [ ! -d "$folder" ]; then
  echo "no folder $folder"
  exit 2
fi
if grep -rnE "^#include \"($pattern)" "$folder"; then
  exit 1
fi
