#!/usr/bin/env bash
# The tutor's real window under Xvfb with a window manager, driven by real X
# input (xdotool): its size, its minimum size, and the three ways a learner
# ends it (the quit key, the Quit menu item, closing the window). Each time
# the host must end with the tutor, status 0.
set -euo pipefail
macos=${1:?usage: window_test.sh MACOS_DIR}
title="Pellax Tutor · Quib Training"
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 0.5

host_pid=
window=
start_tutor() {
  "$macos/pellax-quib-desktop" </dev/null >"$work/host.log" 2>&1 &
  host_pid=$!
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window titled '$title'"
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  sleep 0.3
}

# Waits up to three seconds for the host to end; sets status to its status.
status=
wait_host() {
  status="still running"
  for _ in $(seq 60); do
    if ! kill -0 "$host_pid" 2>/dev/null; then
      status=0
      wait "$host_pid" || status=$?
      return
    fi
    sleep 0.05
  done
}

geometry() {
  xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p'
}

# Size and minimum size. The menu bar sits above the content, so the window
# is 960 wide and a little more than 710 high.
start_tutor
read -r w h < <(geometry)
[ "$w" -eq 960 ] || fail "window width $w, want 960"
[ "$h" -ge 710 ] && [ "$h" -le 760 ] || fail "window height $h, want 710 plus the menu bar"
menubar=$((h - 710))
xdotool windowsize "$window" 400 300
sleep 0.5
read -r w h < <(geometry)
[ "$w" -ge 850 ] || fail "window shrank to width $w, below 850"
[ "$h" -ge $((680 + menubar)) ] || fail "window shrank to height $h, below 680 of content"
echo "ok size 960x$((710)) content, minimum held at ${w}x${h}"

# The quit key.
xdotool key --clearmodifiers ctrl+q
wait_host
[ "$status" = 0 ] || fail "after Ctrl+Q the host status is $status"
echo "ok quit key"

# The Quit menu item, opened with the mouse on the menu bar.
start_tutor
xdotool mousemove --window "$window" --sync 40 $((menubar / 2)) click 1
sleep 0.4
xdotool key Down Return
wait_host
[ "$status" = 0 ] || fail "after the Quit menu item the host status is $status"
echo "ok quit menu"

# Closing the window through the window manager.
start_tutor
xdotool key --clearmodifiers alt+F4
wait_host
[ "$status" = 0 ] || fail "after closing the window the host status is $status"
echo "ok close window"
echo "window checks passed"
