#!/usr/bin/env bash
# Renders the main window over the bundled sample catalogue into docs/screenshot.png, the script
# editor with the sample's start script into docs/script-editor.png, and the results of "Check
# links" into docs/link-check.png, without a display of yours: lumarest_snapshot draws each window
# as it opens on a 1280x1024 screen of a virtual X server (Xvfb). The links are asked of a local
# mirror (the link checker tests' web server), never of the sample's hosts.
#   scripts/screenshot.sh [BUILD_DIR]   (default build/release, as `make run` builds it)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/release}/bin
if [ ! -x "$bin/lumarest_snapshot" ] || [ ! -x "$bin/lmo" ] || [ ! -f "$bin/data.lmo" ]; then
  echo "build first: lumarest_snapshot, lmo and data.lmo are expected in $bin" >&2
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

# The mirror answers through http_proxy, so the sample's https links are asked for as http; a few
# of them moved, went or fail.
"$bin/lmo" dump "$bin/data.lmo" >"$folder/sample.json"
/usr/bin/python3 - "$folder" <<'PY'
import json, sys
folder = sys.argv[1]
sample = json.load(open(f"{folder}/sample.json"))
fates = {3: "301 {}download/", 14: "404", 23: "308 {}latest/", 31: "410", 40: "503"}
with open(f"{folder}/mirror.txt", "w") as mirror:
    for number, record in enumerate(sample["records"], 1):
        link = record["link"].replace("https://", "http://", 1)
        record["link"] = link
        fate = fates.get(number, "200").format(link)
        mirror.write(f"{link} {fate}\n")
        if fate.startswith("30"):
            mirror.write(f"{fate.split()[1]} 200\n")
json.dump(sample, open(f"{folder}/sample.json", "w"))
PY
"$bin/lmo" build "$folder/sample.json" "$folder/data.lmo"
coproc mirror { exec /usr/bin/python3 "$root/tests/linkcheck/link_server.py" --mirror "$folder/mirror.txt"; }
read -r ports <&"${mirror[0]}"
port=$(/usr/bin/python3 -c 'import json, sys; print(json.loads(sys.argv[1])["port"])' "$ports")
http_proxy=http://127.0.0.1:$port/ no_proxy= XDG_DATA_HOME=$folder/user-data snapshot links link-check.png
# Its standard input closed, the mirror ends.
to_mirror=${mirror[1]}
exec {to_mirror}>&-
wait
