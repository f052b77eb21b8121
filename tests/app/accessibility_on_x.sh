#!/usr/bin/env bash
# The station as a screen reader sees it: on a private X server and a private
# session bus with its accessibility bus (at-spi-bus-launcher), walked and
# pressed through AT-SPI by accessibility_walk.py (Debian's Python, where
# pyatspi is).
#   accessibility_on_x.sh STATION_EXE
# Exit 77 (skipped) when a tool is missing.
set -uo pipefail
exe=$1
here=$(dirname "$0")
launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb xdotool dbus-daemon; do
  command -v $tool > /dev/null || { echo "needs $tool"; exit 77; }
done
[ -x "$launcher" ] || { echo "needs at-spi2-core"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2> /dev/null || { echo "needs python3-pyatspi"; exit 77; }
work=$(mktemp -d)
mkdir -m 700 "$work/run"
cleanup() {
  for pid in ${station:-} ${launch:-} ${bus:-} ${xvfb:-}; do kill "$pid" 2> /dev/null; done
  wait 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- station output:"; tail -30 "$work/station.log"
  echo "--- X server:"; tail -10 "$work/xvfb.log"
  exit 1
}

# No reset when a client leaves: the accessibility bus's launcher is one, and
# a station connecting during a reset would find no server.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset > "$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
exec 3>&-
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"

exec 4> "$work/bus"
dbus-daemon --session --nofork --print-address=4 > "$work/dbus.log" 2>&1 &
bus=$!
for _ in $(seq 50); do [ -s "$work/bus" ] && break; sleep 0.1; done
exec 4>&-
[ -s "$work/bus" ] || fail "no session bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")
export XDG_RUNTIME_DIR="$work/run"
"$launcher" --launch-immediately > "$work/launcher.log" 2>&1 &
launch=$!

# The accessibility bridge on without a desktop asking for it.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 TORVANE_REGISTRY="$work/registry.reg" \
  "$exe" --camera-trace "$work/trace" > "$work/station.log" 2>&1 &
station=$!
win=""
for _ in $(seq 300); do
  win=$(xdotool search --onlyvisible --name '^Torvane PTZ Identity Camera$' 2> /dev/null | head -1)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || fail "no window"
xdotool windowfocus --sync "$win"

/usr/bin/python3 "$here/accessibility_walk.py" "$work/station.log" || fail "as a screen reader sees it"
kill -TERM "$station"
wait "$station"; rc=$?
station=""
[ $rc -eq 0 ] || fail "station exit code $rc"
echo "ok"
