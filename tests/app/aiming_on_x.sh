#!/usr/bin/env bash
# The station on a private X server, aimed with real key and mouse events
# (xdotool), and read back through its camera trace: what an operator's
# keyboard and mouse make the station send to the camera.
#   aiming_on_x.sh STATION_EXE
# Exit 77 (skipped) when Xvfb or xdotool is missing.
set -uo pipefail
exe=$1
for tool in Xvfb xdotool xdpyinfo; do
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
  echo "FAIL: $*"
  echo "--- commands sent:"; grep ' set 11 ' "$work/trace" | tail -30
  echo "--- station output:"; tail -30 "$work/station.log"
  exit 1
}

# A display of our own: the server picks a free number and tells it.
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

XDG_RUNTIME_DIR="$work/run" TORVANE_REGISTRY="$work/registry.reg" \
  "$exe" --camera-trace "$work/trace" > "$work/station.log" 2>&1 &
station=$!
win=""
for _ in $(seq 300); do
  win=$(xdotool search --onlyvisible --name '^Torvane PTZ Identity Camera$' 2> /dev/null | head -1)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || fail "no window: $(cat "$work/station.log")"
xdotool windowfocus --sync "$win"
# Let the first frames and the window's activation settle on a busy machine.
sleep 2
eval "$(xdotool getwindowgeometry --shell "$win")"
at() { xdotool mousemove $((X + $1)) $((Y + $2)); sleep 0.2; }

mark() { wc -l < "$work/trace"; }
# Commands sent since line $1 of the trace: "cmd@ms" words.
commands_since() {
  tail -n +"$(($1 + 1))" "$work/trace" | awk '$2 == "set" && $3 == 11 { printf "%s@%s ", $4, $1 }'
}
codes() { sed -E 's/@[0-9]+//g; s/ $//' <<< "$1"; }
# The commands since line $1 once they read $2, or after 3 s more: on a
# loaded machine the last command may come late, never a different one.
settled() {
  for _ in $(seq 30); do
    [ "$(codes "$(commands_since "$1")")" = "$2" ] && break
    sleep 0.1
  done
  commands_since "$1"
}

# A double click on the picture at zoom 0: (200, 150) is 112 pixels left of and
# 84 above the centre of the 624 x 468 picture; the Mk3 gain there is 0.9756.
m=$(mark); at 200 150; xdotool click --repeat 2 --delay 80 1; sleep 0.8
got=$(settled "$m" "155 159")
[ "$(codes "$got")" = "155 159" ] || fail "double click: $got"
tail -n +"$((m + 1))" "$work/trace" | grep -q ' set 29 -109 0$' || fail "double click: no ARG -109"
tail -n +"$((m + 1))" "$work/trace" | grep -q ' set 6 81 0$' || fail "double click: no ARG2 81"

# A tap of Left on the Mk3: one step, and 85 ms after the release the stop.
m=$(mark); xdotool key Left; sleep 0.5
got=$(settled "$m" "164 65")
[ "$(codes "$got")" = "164 65" ] || fail "tap: $got"

# Left held (the server's auto-repeat runs): four steps, then continuous
# motion, and no stop until the key is let go.
m=$(mark); xdotool keydown Left; sleep 1.6; xdotool keyup Left; sleep 0.5
got=$(settled "$m" "164 164 164 164 63 65")
[ "$(codes "$got")" = "164 164 164 164 63 65" ] || fail "held Left: $got"

# Keypad + held: zoom in at medium, stop on release.
m=$(mark); xdotool keydown KP_Add; sleep 0.6; xdotool keyup KP_Add; sleep 0.5
got=$(settled "$m" "1 3")
[ "$(codes "$got")" = "1 3" ] || fail "held +: $got"

# The tilt-up button held and let go with the pointer still: the release stops it.
m=$(mark); at 674 35; xdotool mousedown 1; sleep 0.6; xdotool mouseup 1; sleep 0.5
got=$(settled "$m" "61 65")
[ "$(codes "$got")" = "61 65" ] || fail "held tilt-up button: $got"

# The pan-right button pressed, the pointer dragged onto the picture and let go there.
m=$(mark); at 689 67; xdotool mousedown 1; sleep 0.4; at 300 300; xdotool mouseup 1; sleep 0.5
got=$(settled "$m" "64 3 65")
[ "$(codes "$got")" = "64 3 65" ] || fail "pan-right released off the button: $got"

kill -TERM "$station"
for _ in $(seq 100); do kill -0 "$station" 2> /dev/null || break; sleep 0.1; done
wait "$station"; rc=$?
station=""
[ $rc -eq 0 ] || fail "station exit code $rc"
# Every line whole, times never going back.
awk 'NF < 4 || $1 < last { bad = 1 } { last = $1 } END { exit bad }' "$work/trace" ||
  fail "malformed or unordered trace lines"
echo "ok"
