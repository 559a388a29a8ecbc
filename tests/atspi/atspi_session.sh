#!/usr/bin/env bash
# Runs one command on a private headless desktop whose accessibility tree (AT-SPI) can be read:
# Xvfb on a free display, a private session D-Bus, and the accessibility bus on it, switched on.
# What it started is ended by PID when the command ends; the exit status is the command's, or 77
# (a skipped test) when a part of the desktop is not installed.
#
# Usage: atspi_session.sh COMMAND [ARGS...]
# Inside COMMAND: DISPLAY, DBUS_SESSION_BUS_ADDRESS, QT_QPA_PLATFORM=xcb and
# QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1. There is no window manager: windows have no frames and
# keyboard focus follows the pointer.
set -u
[[ $# -ge 1 ]] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
launcher=/usr/libexec/at-spi-bus-launcher
for needed in Xvfb dbus-run-session dbus-send "$launcher"; do
  command -v "$needed" >/dev/null || { echo "skipped: $needed is not installed" >&2; exit 77; }
done

if [[ -z ${ATSPI_SESSION_INNER:-} ]]; then  # first pass: a private session bus of our own
  ATSPI_SESSION_INNER=1 exec dbus-run-session -- "$0" "$@"
fi
unset ATSPI_SESSION_INNER
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it accepts clients.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$display_file" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s $display_file ]] && break; sleep 0.1; done
display=$(tr -d '[:space:]' <"$display_file")
rm -f "$display_file"
[[ -n $display ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$display
export QT_QPA_PLATFORM=xcb  # whatever the test run chose: the tree comes from the X11 platform

# The accessibility bus with its "IsEnabled" switch on; the registry daemon starts on it on demand.
"$launcher" --launch-immediately --a11y=1 >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true' && break
  sleep 0.1
done

# Qt 6 shows its tree when the bus says IsEnabled or, whatever the bus says, with this set.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
