#!/usr/bin/env bash
# The station natively on Wayland: a headless sway, a private session bus
# with its accessibility bus, the station with the wayland platform, driven by
# wayland_drive.py; then closed over the bus, the placement it was given kept.
#   wayland_smoke.sh STATION_EXE SHOTS_DIR
# Exit 77 (skipped) when a tool is missing.
set -uo pipefail
exe=$1
shots=$2
here=$(dirname "$0")
launcher=/usr/libexec/at-spi-bus-launcher
for tool in sway wtype grim dbus-daemon gdbus; do
  command -v $tool > /dev/null || { echo "needs $tool"; exit 77; }
done
[ -x "$launcher" ] || { echo "needs at-spi2-core"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2> /dev/null || { echo "needs python3-pyatspi"; exit 77; }
[ -n "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' 2> /dev/null | head -1)" ] ||
  { echo "needs qt6-wayland"; exit 77; }
mkdir -p "$shots"
work=$(mktemp -d)
chmod 755 "$work"
mkdir -m 700 "$work/run" "$work/sway"
cleanup() {
  for pid in ${station:-} ${launch:-} ${bus:-} ${sway:-}; do kill "$pid" 2> /dev/null; done
  wait 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- station output:"; tail -30 "$work/station.log"
  echo "--- compositor:"; grep -v DEBUG "$work/sway.log" | tail -15
  exit 1
}

# sway will not run as root: there it runs as nobody, in a runtime folder of its own.
cat > "$work/sway.conf" << 'CONF'
output HEADLESS-1 resolution 1280x1024
xwayland disable
default_border none
CONF
as=()
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$work/sway"
  as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
env -i PATH="$PATH" HOME="$work/sway" XDG_RUNTIME_DIR="$work/sway" WLR_BACKENDS=headless \
  WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman "${as[@]}" sway -c "$work/sway.conf" > "$work/sway.log" 2>&1 &
sway=$!
socket=""
for _ in $(seq 100); do
  socket=$(find "$work/sway" -maxdepth 1 -name 'wayland-*' -type s 2> /dev/null | head -1)
  [ -n "$socket" ] && break
  sleep 0.1
done
[ -n "$socket" ] || fail "sway did not start"
export WAYLAND_DISPLAY=$socket
unset DISPLAY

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

# A placement Wayland does not let a window take: it must come back as it was.
cat > "$work/registry.reg" << 'REG'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Torvane PTZ Identity Camera]
"Left"=dword:00000064
"Top"=dword:00000032
REG
# Under the sanitizers no leak check here: Qt's Wayland platform and Mesa's
# EGL keep their protocol objects and the clipboard's last picture until the
# process ends (in libwayland-client, libQt6WaylandClient and plugins already
# unloaded, so no suppression can name them). The X tests check the same
# station code for leaks.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 TORVANE_REGISTRY="$work/registry.reg" \
  "$exe" --camera-trace "$work/trace" > "$work/station.log" 2>&1 &
station=$!

/usr/bin/python3 "$here/wayland_drive.py" "$work/trace" "$shots" || fail "driven on Wayland"
gdbus call --session --dest org.torvane.PtzStation --object-path /org/torvane/PtzStation \
  --method org.torvane.PtzStation1.Close > /dev/null || fail "no Close over the bus"
for _ in $(seq 100); do kill -0 "$station" 2> /dev/null || break; sleep 0.1; done
wait "$station"; rc=$?
station=""
[ $rc -eq 0 ] || fail "station exit code $rc"
placement=$(grep -E '^"(Left|Top)"=' "$work/registry.reg" | sort -u | tr '\n' ' ')
[ "$placement" = '"Left"=dword:00000064 "Top"=dword:00000032 ' ] || fail "the stored placement became $placement"
if grep -i -E 'error|critical|fatal' "$work/station.log"; then fail "the station complained"; fi
echo "ok"
