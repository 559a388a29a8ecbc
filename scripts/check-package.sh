#!/usr/bin/env bash
# Checks the Debian package that `make package` built: its file list and dependencies, and that
# what it installs works, from a throw-away root (nothing is installed on this machine).
#   scripts/check-package.sh [PACKAGE.deb]   (default: the one in build/package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deb=${1:-$(ls "$root"/build/package/lumarest_*.deb 2>/dev/null | head -n 1)}
[ -f "$deb" ] || { echo "no package: run make package first" >&2; exit 1; }
failed=0
fail() { echo "check-package: $*" >&2; failed=1; }

files=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for file in usr/bin/lumarest usr/bin/lmo usr/bin/kivo \
            usr/share/man/man1/lumarest.1.gz usr/share/man/man1/lmo.1.gz usr/share/man/man1/kivo.1.gz \
            usr/share/applications/lumarest.desktop usr/share/icons/hicolor/scalable/apps/lumarest.svg \
            usr/share/mime/packages/lumarest.xml usr/share/lumarest/data.lmo \
            usr/share/doc/lumarest/copyright usr/share/doc/lumarest/changelog.gz; do
  grep -qx "\./$file" <<<"$files" || fail "$file is not in the package"
done
grep -qx '\./usr/lib/.*/lumarest/kivo-gui\.so' <<<"$files" || fail "kivo's plug-in is not in the package"

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 libqscintilla2-qt6-15 libx11-6; do
  grep -q "\b$package\b" <<<"$depends" || fail "Depends lacks $package: $depends"
done

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
bin=$unpacked/usr/bin
share=$unpacked/usr/share
for program in lumarest lmo kivo; do
  if ldd "$bin/$program" | grep -q 'not found'; then fail "$program misses libraries"; fi
done
# One version everywhere: the package's, the changelog's and each program's own.
version=$(dpkg-deb -f "$deb" Version)
zcat "$share/doc/lumarest/changelog.gz" >"$unpacked/changelog"
changelog=$(dpkg-parsechangelog -l "$unpacked/changelog" -S Version)
[ "$changelog" = "$version" ] || fail "the changelog is at $changelog, the package at $version"
for program in lumarest lmo kivo; do
  [ "$("$bin/$program" --version)" = "$program $version" ] || fail "$program --version is not $version"
done
[[ $("$bin/lmo" search "$share/lumarest/data.lmo" "" | tail -n 1) == "Result count: "[1-9]* ]] ||
  fail "lmo cannot read the bundled catalogue"
[[ $("$bin/kivo" --functions) == *$'\n'std_string$'\t'* ]] || fail "kivo --functions"
# kivo finds its plug-in beside its own folder; a script without windows loads neither Qt nor X11.
[[ $("$bin/kivo" --functions) == *$'\n'vcl_vcl$'\t'* ]] || fail "kivo --functions lacks the plug-in's vcl_vcl"
if ldd "$bin/kivo" | grep -qE 'libQt|libX11'; then fail "kivo links Qt or X11 itself"; fi
# The program starts on the bundled catalogue and keeps running until it is ended.
status=0
QT_QPA_PLATFORM=offscreen HOME=$unpacked timeout 10 "$bin/lumarest" "$share/lumarest/data.lmo" \
  >/dev/null 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "lumarest FILE ended by itself with status $status"

desktop-file-validate "$share/applications/lumarest.desktop" || fail "the desktop entry is not valid"
# Outside a desktop, xdg-open asks xdg-mime for a file's type and for the program that opens it.
# Catalogues are known by their name and, named otherwise, by their first bytes; the old layout,
# which "Load old data file" reads, begins as the current one does.
update-mime-database "$share/mime" >/dev/null 2>&1
update-desktop-database "$share/applications"
samples=$unpacked/samples
mkdir "$samples"
cp "$share/lumarest/data.lmo" "$samples/catalogue"
printf '1.2\x001\x000\x00start\x00dropped\x00dropped\x00finish\x00Abc\x00x\x00game\x00y\x002004\x013\x015\x01\x00' \
  >"$samples/old.txt"
"$bin/lmo" compress "$samples/old.txt" "$samples/old-catalogue"
cp "$share/applications/lumarest.desktop" "$samples/notes"
query() {
  env -i PATH="$PATH" HOME="$HOME" XDG_DATA_HOME="$share" XDG_DATA_DIRS=/usr/share xdg-mime query "$@"
}
for file in "$share/lumarest/data.lmo" "$samples/catalogue" "$samples/old-catalogue"; do
  type=$(query filetype "$file")
  [ "$type" = application/x-lumarest-catalogue ] || fail "xdg-mime takes $(basename "$file") for $type"
done
[ "$(query filetype "$samples/notes")" != application/x-lumarest-catalogue ] ||
  fail "xdg-mime takes any text for a catalogue"
[ "$(query default application/x-lumarest-catalogue)" = lumarest.desktop ] ||
  fail "xdg-mime does not open catalogues with Lumarest"
for page in lumarest lmo kivo; do
  warnings=$(zcat "$share/man/man1/$page.1.gz" | groff -t -man -ww -z -Tutf8 2>&1)
  [ -z "$warnings" ] || fail "$page.1: $warnings"
done

# Debian's own checks: errors and warnings fail; the information tags are shown.
lintian --fail-on error,warning --display-info "$deb" || fail "lintian finds fault with the package"

[ "$failed" -eq 0 ] && echo "check-package: $(basename "$deb") is complete"
exit "$failed"
