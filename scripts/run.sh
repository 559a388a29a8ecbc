#!/usr/bin/env bash
# Starts the program on the bundled sample catalogue; until the window exists, lists the catalogue.
set -euo pipefail
bin=$1
if [ -x "$bin/lumarest" ]; then
  # The sample start script keeps its notes in the folder the program starts in.
  cd "$bin"
  exec ./lumarest
fi
exec "$bin/lmo" search "$bin/data.lmo" ""
