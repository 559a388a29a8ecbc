#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need; skips what is already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config make
  dpkg-dev file desktop-file-utils shared-mime-info groff-base lintian
  libgtest-dev libgmock-dev libbenchmark-dev lua5.4 liblua5.4-dev time clang clang-format clang-tidy
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqscintilla2-qt6-dev
  libcurl4-openssl-dev libssl-dev nlohmann-json3-dev
  libx11-dev libxtst-dev libxres-dev libsystemd-dev
  openbox xclip xsel xterm x11-utils x11-apps xinput
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good pulseaudio pulseaudio-utils
  xvfb xauth fonts-dejavu-core fonts-liberation2 locales
  python3-aiosmtpd python3-pyftpdlib openssl
  xdg-utils libfile-mimeinfo-perl
  jlha-utils
  # the program driven through its accessibility tree (tests/atspi)
  at-spi2-core dbus-daemon dbus-bin python3-pyatspi
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Tests check that numbers and dates keep their form under a locale with a decimal comma.
locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' || $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
