#!/usr/bin/env bash
# Runs every test headless: the GUI tests get an X server of their own.
set -euo pipefail
dir=$1
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
cmd=(ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" --timeout 300)
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "${cmd[@]}"
fi
exec "${cmd[@]}"
