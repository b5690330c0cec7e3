#!/usr/bin/env bash
# input-under-xvfb.sh <input_probe>: drives the probe in a real X window on a private Xvfb screen
# with xdotool and xclip and checks what the engine's input commands answered; then checks that
# registry values written by one run are read by the next.
set -euo pipefail
probe=$1

scratch=$(mktemp -d)
xvfb_pid=
probe_pid=
# shellcheck disable=SC2317 # called through the EXIT trap
cleanup() {
  [[ -n $probe_pid ]] && kill -KILL "$probe_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  [[ -f $scratch/out ]] && { echo "--- probe output"; cat "$scratch/out"; }
  exit 1
}

# Xvfb picks a free display number itself, so parallel runs never share a screen.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
for ((i = 0; i < 100; i++)); do
  [[ -s $scratch/display ]] && break
  sleep 0.1
done
[[ -s $scratch/display ]] || { cat "$scratch/xvfb.log"; fail "Xvfb did not start"; }
export DISPLAY=":$(head -n1 "$scratch/display")"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy VANTA_MESSAGES=stderr
export XDG_CONFIG_HOME=$scratch/config

# start <mode> [argument]: runs the probe and waits for its window and its first line.
start() {
  : >"$scratch/out"
  "$probe" "$@" >"$scratch/out" 2>"$scratch/err" &
  probe_pid=$!
  window=
  for ((i = 0; i < 200; i++)); do
    window=$(xdotool search --onlyvisible --name '^Input probe$' 2>/dev/null | head -n1) || true
    [[ -n $window && -s $scratch/out ]] && break
    kill -0 "$probe_pid" 2>/dev/null || fail "probe ended early: $(cat "$scratch/err")"
    sleep 0.1
  done
  [[ -n $window ]] || fail "no probe window"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
}

# expect <line>: waits up to 10 s for the probe to print the line.
expect() {
  for ((i = 0; i < 100; i++)); do
    grep -qxF -- "$1" "$scratch/out" && { echo "seen: $1"; return; }
    sleep 0.1
  done
  fail "the probe never printed '$1'"
}

# finish: Escape ends the probe, which must exit with 0.
finish() {
  xdotool key Escape
  for ((i = 0; i < 100; i++)); do
    kill -0 "$probe_pid" 2>/dev/null || break
    sleep 0.1
  done
  wait "$probe_pid" || fail "probe exit code $?"
  probe_pid=
}

# --- Keys, text, mouse position, buttons and wheel.
start watch
expect "ready"
eval "$(xdotool getwindowgeometry --shell "$window")"
window_x=$X window_y=$Y
eval "$(xdotool getmouselocation --shell)"
[[ $X == $((window_x + 200)) && $Y == $((window_y + 150)) ]] ||
  fail "PositionMouse(200, 150) put the pointer at $X,$Y; the window is at $window_x,$window_y"
echo "seen: pointer at the window's (200, 150)"
expect "mouse 200 150"

xdotool keydown Up
expect "keys 200"
# xdotool holds the left Control key too when it sends the right one by name.
xdotool keydown Control_R
expect "keys 29 157 200"
xdotool keyup Up keyup Control_R
xdotool keydown shift+a
expect "keys 30 42"
xdotool keyup shift+a
expect "keys"
xdotool type --delay 50 'hello'
expect "text Ahello"

xdotool mousemove --window "$window" 100 50
expect "mouse 100 50"
xdotool mousedown 1
expect "click 1"
xdotool mousedown 3
expect "click 3"
xdotool mouseup 1 mouseup 3
expect "click 0"
xdotool click 4 click 4 click 4
expect "wheel 360"
xdotool click 5
expect "wheel 240"
finish

# --- The clipboard, shared with xclip both ways.
start clipboard "from the engine"
expect "written"
copied=$(timeout 10 xclip -o -selection clipboard) || fail "xclip could not read the clipboard"
[[ $copied == "from the engine" ]] || fail "xclip read '$copied'"
echo "seen: xclip read 'from the engine'"
printf 'from xclip' | xclip -i -selection clipboard 2>/dev/null
xdotool windowfocus --sync "$window" 2>/dev/null || true
# The probe reads the key when it looks, so the key is held until it has answered.
xdotool keydown r
expect "clipboard from xclip"
xdotool keyup r
finish

# --- Registry values across two runs.
"$probe" registry-write
"$probe" registry-read >"$scratch/out"
expect "dword 1234567"
expect "string second run reads this"
echo "PASS"
