#!/usr/bin/env bash
# Renders the main window over the bundled sample catalogue into docs/screenshot.png, and the
# script editor with the sample's start script into docs/script-editor.png, without a display of
# yours: lumarest_snapshot draws each window as it opens on a 1280x1024 screen of a virtual X
# server (Xvfb).
#   scripts/screenshot.sh [BUILD_DIR]   (default build/release, as `make run` builds it)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/release}/bin
if [ ! -x "$bin/lumarest_snapshot" ] || [ ! -f "$bin/data.lmo" ]; then
  echo "build first: lumarest_snapshot and data.lmo are expected in $bin" >&2
  exit 1
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$bin/data.lmo" "$folder/"
# Editor mode, so that the picture shows every region.
printf '[Main]\nIsEditor=1\n' >"$folder/config.ini"
mkdir -p "$root/docs"
snapshot() {  # WINDOW PICTURE
  QT_QPA_PLATFORM=xcb LANG=en_US.UTF-8 xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$bin/lumarest_snapshot" "$folder" "$root/docs/$2" "$1"
  echo "wrote $root/docs/$2"
}
snapshot main screenshot.png
snapshot scripts script-editor.png
