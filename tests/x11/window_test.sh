#!/usr/bin/env bash
# The tutor's real window under Xvfb with a window manager, driven by real X
# input (xdotool): its size, its minimum size, its icon, and the ways it ends
# (the quit key, the Quit menu item, closing the window, the host told to
# stop). Each time the host must end with the tutor, status 0. Then the
# scripted run (--qa) through the host: its "QA " lines, a passing verdict
# and status 0, also with the host's standard output closed, and a failing
# verdict with status 1 when the machine has no voice to speak with. The
# scripted run speaks: it needs the private sound server that scripts/test
# starts.
set -euo pipefail
macos=${1:?usage: window_test.sh MACOS_DIR}
title="Pellax Tutor · Quib Training"
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"

start_x_session

host_pid=
window=
start_tutor() {
  "$macos/pellax-quib-desktop" "$@" </dev/null >"$work/host.log" 2>&1 &
  host_pid=$!
  activate_window "$title"
}

# Waits for the host to end, for a minute or $1 seconds if longer; sets
# status to its status.
status=
host_ended() { ! kill -0 "$host_pid" 2>/dev/null; }
wait_host() {
  status="still running"
  local limit=${1:-0}
  local wait_seconds=$((limit > wait_seconds ? limit : wait_seconds))
  wait_until host_ended || return 0
  status=0
  wait "$host_pid" || status=$?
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
before=$(geometry)
xdotool windowsize "$window" 400 300
resized() { [ "$(geometry)" != "$before" ]; }
wait_until resized || fail "the window kept its size $before when asked for 400 x 300"
read -r w h < <(geometry)
[ "$w" -ge 850 ] || fail "window shrank to width $w, below 850"
[ "$h" -ge $((680 + menubar)) ] || fail "window shrank to height $h, below 680 of content"
echo "ok size 960x$((710)) content, minimum held at ${w}x${h}"

# The quit key.
xdotool key --clearmodifiers ctrl+q
wait_host
[ "$status" = 0 ] || { cat "$work/host.log" >&2; fail "after Ctrl+Q the host status is $status"; }
echo "ok quit key"

# The Quit menu item, opened with the mouse on the menu bar.
start_tutor
xdotool mousemove --window "$window" --sync 40 $((menubar / 2)) click 1
await_menu "the Pellax Tutor menu"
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

# The icon drawn at build time is the window's; the host told to stop closes
# the pipe, and the tutor ends with it.
start_tutor
icon=$(xprop -id "$window" -notype 32c _NET_WM_ICON 2>/dev/null || true)
case "$icon" in
  "_NET_WM_ICON = 256, 256, "*) ;;
  *) fail "the window has no 256 x 256 icon: '${icon:0:60}'" ;;
esac
echo "ok icon"
kill -TERM "$host_pid"
wait_host
[ "$status" = 0 ] || fail "after SIGTERM to the host its status is $status"
echo "ok host stopped"

# The scripted run, passing: the window opens without the icon, the run
# prints its lines and its verdict, the application ends normally.
pactl info >/dev/null 2>&1 || fail "no sound server for the scripted run: run through scripts/test, which starts one"
qa_lines() { grep -c '^QA ' "$work/host.log" || true; }
mkdir "$work/snapshots"
export TUTOR_QA_OUTPUT="$work/snapshots"
start_tutor --qa
# (openbox gives a window without an icon its own 48 x 48 one)
icon=$(xprop -id "$window" -notype 32c _NET_WM_ICON 2>/dev/null || true)
case "$icon" in *" 256, 256, "*) fail "the scripted run set the icon" ;; esac
wait_host 600
unset TUTOR_QA_OUTPUT
[ "$status" = 0 ] || { cat "$work/host.log" >&2; fail "the passing scripted run ended with status $status"; }
sed 's/^/  /' "$work/host.log"
for start in "QA mic=" "QA synth ms startToDidStart=" "QA localEnglishVoices=" \
  "QA injected transcript + synthetic PCM · speechStarted=true interrupted=true paused=true resumed=true stopped=true" \
  "QA rejectedSelf=true acceptedOther=true result=PASS"; do
  grep -qF -- "$start" "$work/host.log" || fail "no line beginning '$start'"
done
[ "$(tail -n1 "$work/host.log")" = "QA rejectedSelf=true acceptedOther=true result=PASS" ] || fail "the verdict is not the last line"
[ "$(qa_lines)" = 5 ] || fail "$(qa_lines) QA lines, want 5"
for name in ready hearing answer retry different paused voice cleared; do
  [ -s "$work/snapshots/$name.png" ] || fail "no snapshot $name.png"
done
echo "ok scripted run passes"

# The same run with the host's standard output closed: the tutor must not
# print into whatever it opened first (its display connection), and ends as
# it does with its output on /dev/null.
"$macos/pellax-quib-desktop" --qa </dev/null >&- 2>"$work/host.log" &
host_pid=$!
activate_window "$title"
wait_host 600
[ "$status" = 0 ] || { cat "$work/host.log" >&2; fail "the scripted run with standard output closed ended with status $status"; }
echo "ok scripted run with standard output closed"

# No voice installed: espeak-ng reads its voices from the folder this names,
# here an empty one, so nothing can be spoken and the verdict fails.
mkdir "$work/no-voices"
ESPEAK_DATA_PATH="$work/no-voices" start_tutor --qa
wait_host 600
[ "$status" = 1 ] || { cat "$work/host.log" >&2; fail "the failing scripted run ended with status $status, want 1"; }
grep -qxF "QA localEnglishVoices=0 switchedAndReplayed=false" "$work/host.log" || fail "the run found voices"
[ "$(tail -n1 "$work/host.log")" = "QA rejectedSelf=true acceptedOther=true result=FAIL" ] || fail "no failing verdict"
grep -q "QA synth ms" "$work/host.log" && fail "timings printed although nothing was spoken"
echo "ok scripted run fails without a voice"
echo "window checks passed"
