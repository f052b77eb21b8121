#!/usr/bin/env bash
# The station on a fake camera of each published kind, on a private X
# server, aimed with real held keys and held buttons (xdotool): each axis
# the camera has turns the right way by at least a step and stands still
# after the release; the keys and buttons of an axis it lacks change nothing
# and write nothing; the camera refuses no write; and after a replug, with
# another program's values put in meanwhile, the station's values are back.
#   kinds_on_x.sh FAKE_CAMERA_STATION_EXE [KIND...]   (all kinds when none is named)
# Exit 77 (skipped) when Xvfb or xdotool is missing.
set -uo pipefail
exe=$1
shift
kinds=${*:-speed zoom-1-5 zoom-0-3 zoom-100-140 wrong-speed out-of-range relative no-tilt short-menus}
for tool in Xvfb xdotool; do
  command -v $tool > /dev/null || { echo "needs $tool"; exit 77; }
done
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
  echo "FAIL ($kind): $*"
  echo "--- camera:"; cat "$work/state" 2> /dev/null
  echo "--- control writes:"; grep ' v4l2 set ' "$work/trace" 2> /dev/null | tail -20
  echo "--- station output:"; tail -20 "$work/station.log"
  exit 1
}

exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
exec 3>&-
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(cat "$work/display")"

value() { sed -n "s/^$1=//p" "$work/state" | head -1; }
# Where an axis stands: its absolute control, else what its relative one turned.
position() {
  local v
  v=$(value "$1_ABSOLUTE")
  [ -n "$v" ] || v=$(value "$1_RELATIVE_TURNED")
  echo "${v:-0}"
}
step_of() {
  case "$kind:$1" in
    zoom-1-5:PAN | zoom-1-5:TILT | zoom-100-140:PAN | zoom-100-140:TILT) echo 3600 ;;
    zoom-100-140:ZOOM) echo 10 ;;
    *) echo 1 ;;
  esac
}
at() { xdotool mousemove $((X + $1)) $((Y + $2)); sleep 0.2; }
# Held for a second by key or by the left button on (x, y), then let go.
hold() {
  if [ "$1" = key ]; then
    xdotool keydown "$2"; sleep 1; xdotool keyup "$2"
  else
    at "$2" "$3"; xdotool mousedown 1; sleep 1; xdotool mouseup 1; at 300 300
  fi
}
# The axis's position once it has not changed for half a second (a busy
# machine may take a while over the release); empty when it never settles.
settle() {
  local last now
  last=$(position "$1")
  for _ in $(seq 20); do
    sleep 0.5
    now=$(position "$1")
    [ "$now" = "$last" ] && { echo "$now"; return; }
    last=$now
  done
}

for kind in $kinds; do
  rm -f "$work/state" "$work/trace" "$work/plug" "$work/registry.reg"
  TORVANE_FAKE_CAMERA=$kind TORVANE_FAKE_CAMERA_STATE="$work/state" TORVANE_FAKE_CAMERA_PLUG="$work/plug" \
    XDG_RUNTIME_DIR="$work/run" TORVANE_REGISTRY="$work/registry.reg" \
    "$exe" --camera v4l2 --camera-trace "$work/trace" > "$work/station.log" 2>&1 &
  station=$!
  win=""
  for _ in $(seq 300); do
    win=$(xdotool search --onlyvisible --name '^Torvane PTZ Identity Camera$' 2> /dev/null | head -1)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || fail "no window"
  xdotool windowfocus --sync "$win"
  sleep 2
  eval "$(xdotool getwindowgeometry --shell "$win")"
  has() { grep -q "^  $1: none" <<< "$listing" && return 1 || return 0; }
  listing=$(TORVANE_FAKE_CAMERA=$kind "$exe" --list-cameras)

  # axis, way (+1/-1), how, key or button centre; zoom first and ending in,
  # so that digital pan and tilt have room.
  while read -r axis way how a b; do
    name=$(tr 'A-Z' 'a-z' <<< "$axis")
    before=$(position "$axis")
    lines=$(wc -l < "$work/trace")
    if [ "$how" = key ]; then hold key "$a"; else hold button "$a" "$b"; fi
    settled=$(settle "$axis")
    [ -n "$settled" ] || fail "$axis $way by $how: still moving 10 s after the release"
    sleep 0.5
    still=$(position "$axis")
    writes=$(tail -n +"$((lines + 1))" "$work/trace" | grep -c " v4l2 set ${axis}_")
    if has "$name"; then
      moved=$(((settled - before) * way))
      [ "$moved" -ge "$(step_of "$axis")" ] || fail "$axis $way by $how: $before -> $settled, not a step the right way"
      [ "$still" = "$settled" ] || fail "$axis $way by $how: still moving after the release ($settled -> $still)"
    else
      [ "$settled" = "$before" ] && [ "$writes" -eq 0 ] || fail "$axis $way by $how on a camera without it: $writes writes"
    fi
  done << 'AXES'
ZOOM +1 key KP_Add
ZOOM -1 key KP_Subtract
ZOOM +1 button 658 183
ZOOM -1 button 697 183
ZOOM +1 key KP_Add
PAN +1 key Right
PAN -1 key Left
PAN +1 button 689 67
PAN -1 button 656 67
TILT +1 key Up
TILT -1 key Down
TILT +1 button 674 35
TILT -1 button 674 100
AXES

  # Pulled out, another program's values put in, plugged back: the station's again.
  kept="BRIGHTNESS CONTRAST SATURATION SHARPNESS FOCUS_AUTO POWER_LINE_FREQUENCY ZOOM_ABSOLUTE PAN_ABSOLUTE TILT_ABSOLUTE"
  declare -A had=()
  for c in $kept; do had[$c]=$(value "$c"); done
  echo out > "$work/plug"
  for _ in $(seq 100); do grep -q "no picture from the camera" "$work/station.log" && break; sleep 0.1; done
  grep -q "no picture from the camera" "$work/station.log" || fail "the pulled camera was not missed"
  echo in > "$work/plug"
  for _ in $(seq 200); do grep -q "the camera is back" "$work/station.log" && break; sleep 0.1; done
  grep -q "the camera is back" "$work/station.log" || fail "the camera did not come back"
  sleep 1.5
  for c in $kept; do
    [ "$(value "$c")" = "${had[$c]}" ] || fail "$c is $(value "$c") after the replug, was ${had[$c]}"
  done

  [ "$(value REFUSED_WRITES)" = 0 ] || fail "the camera refused $(value REFUSED_WRITES) writes"
  [ "$(value REFUSED_READS)" = 0 ] || fail "a write-only control was read"
  kill -TERM "$station"
  for _ in $(seq 100); do kill -0 "$station" 2> /dev/null || break; sleep 0.1; done
  wait "$station"; rc=$?
  station=""
  [ $rc -eq 0 ] || fail "station exit code $rc"
  grep -q '"CameraDevice"="/dev/v4l/by-id/\|"CameraDevice"=".*@usb' "$work/registry.reg" || fail "the camera was not remembered"
  echo "ok: $kind"
done
echo "ok"
