#!/usr/bin/env bash
# The station from the unpacked package on a private X server: its window
# carries the class its desktop entry's StartupWMClass names (so the desktop
# groups the window under the entry's name and icon) and an icon of its own.
#   package_window_class.sh DEB_FOLDER VERSION
# Exit 77 (skipped) when Xvfb, xdotool or xprop is missing.
set -uo pipefail
debs=$1 version=$2
for tool in Xvfb xdotool xprop xdpyinfo dpkg-deb; do
  command -v $tool > /dev/null || { echo "needs $tool"; exit 77; }
done
deb=$(ls "$debs"/torvane-ptz_"$version"_*.deb 2> /dev/null | head -1)
[ -n "$deb" ] || { echo "FAIL: no torvane-ptz_${version}_*.deb in $debs"; exit 1; }
work=$(mktemp -d)
mkdir -m 700 "$work/run"
cleanup() {
  [ -n "${station:-}" ] && kill -KILL "$station" 2> /dev/null
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2> /dev/null
  wait 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- station output:"; tail -20 "$work/station.log"
  exit 1
}
dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x $deb"
wmclass=$(sed -n 's/^StartupWMClass=//p' "$work/root/usr/share/applications/com.torvane.ptz.desktop")
[ -n "$wmclass" ] || fail "the desktop entry has no StartupWMClass"

exec 3> "$work/display"
# -noreset: the server would otherwise reset when its last client (xdotool)
# leaves, and refuse the station that connects just then.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
# The number is whole once its line ends; a busy machine may take a while.
for _ in $(seq 300); do [ "$(wc -l < "$work/display")" -ge 1 ] && break; sleep 0.1; done
[ "$(wc -l < "$work/display")" -ge 1 ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"
for _ in $(seq 100); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo > /dev/null 2>&1 || fail "Xvfb reported $DISPLAY but takes no clients: $(cat "$work/xvfb.log")"

# Started under another name, as a desktop's launcher or a symbolic link may:
# the class must not follow the file name.
ln -s "$work/root/usr/bin/torvane-ptz" "$work/station"
XDG_RUNTIME_DIR="$work/run" TORVANE_REGISTRY="$work/registry.reg" "$work/station" > "$work/station.log" 2>&1 &
station=$!
win=""
for _ in $(seq 300); do
  win=$(xdotool search --onlyvisible --name '^Torvane PTZ Identity Camera$' 2> /dev/null | head -1)
  [ -n "$win" ] && break
  kill -0 "$station" 2> /dev/null || fail "the station ended"
  sleep 0.1
done
[ -n "$win" ] || fail "no window"
class=$(xprop -id "$win" WM_CLASS)
# WM_CLASS(STRING) = "instance", "class": the entry's StartupWMClass names the class.
[[ $class == *", \"$wmclass\"" ]] || fail "WM_CLASS is $class, the desktop entry says $wmclass"
xprop -id "$win" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "the window has no 32 x 32 icon"

kill -TERM "$station"
for _ in $(seq 100); do kill -0 "$station" 2> /dev/null || break; sleep 0.1; done
wait "$station"; rc=$?
station=""
[ $rc -eq 0 ] || fail "station exit code $rc"
echo "ok"
