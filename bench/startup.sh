#!/usr/bin/env bash
# Start-up of the tutor through its host, beside a bare Qt window, in the same
# run under one Xvfb with openbox: the time from starting the program to the
# first painted frame of its window, and the resident memory (VmRSS) of the
# idle program three seconds after that frame (the tutor on its welcome
# page), each also as a ratio to the bare window's.
#
# A frame counts as painted when the pixel at the middle of the screen, inside
# either window's content, is no longer the black of Xvfb's root (started with
# -br): a window's area shows the root until its program paints it. The pixel
# is read from outside by bench/first-frame every millisecond, so each time is
# late by about a millisecond.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]     (defaults: build, 5)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
macos="$build/Pellax.app/Contents/MacOS"
bare="$build/bench/bare-window"
poll="$build/bench/first-frame"
[ -x "$macos/pellax-quib-desktop" ] && [ -x "$macos/pellax-tutor" ] || { echo "build the tutor first" >&2; exit 1; }
[ -x "$bare" ] || { echo "build bench/bare-window first" >&2; exit 1; }
[ -x "$poll" ] || { echo "build bench/first-frame first" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -br -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 0.5

# The middle of the 1280x1024 screen: the tutor centres its window there and
# openbox places the bare window over it.
x=640
y=512

# Starts "$@", waits for the middle pixel to be painted and for three idle
# seconds; sets frame_ms and rss_kb.
measure() {
  local title=$1
  shift
  local start window pid
  "$poll" "$x" "$y" black 5000 || { echo "the last window did not go" >&2; exit 1; }
  start=${EPOCHREALTIME/./}
  "$@" </dev/null >"$work/program.log" 2>&1 &
  local launched=$!
  frame_ms=$("$poll" "$x" "$y" "$start" 10000) || { cat "$work/program.log" >&2; echo "no painted window for '$title'" >&2; exit 1; }
  window=
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.01
  done
  [ -n "$window" ] || { echo "no window titled '$title'" >&2; exit 1; }
  sleep 3
  pid=$(xdotool getwindowpid "$window")
  rss_kb=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
  kill -TERM "$launched"
  wait "$launched" 2>/dev/null || true
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }

: >"$work/tutor.ms"
: >"$work/tutor.kb"
: >"$work/bare.ms"
: >"$work/bare.kb"
for run in $(seq "$runs"); do
  measure "Pellax Tutor · Quib Training" "$macos/pellax-quib-desktop"
  echo "$frame_ms" >>"$work/tutor.ms"
  echo "$rss_kb" >>"$work/tutor.kb"
  tutor_line="tutor $frame_ms ms, $rss_kb kB"
  measure "Bare Qt window" "$bare"
  echo "$frame_ms" >>"$work/bare.ms"
  echo "$rss_kb" >>"$work/bare.kb"
  echo "run $run: $tutor_line; bare Qt window $frame_ms ms, $rss_kb kB"
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", b ? a / b : 0}'; }
tutor_ms=$(median <"$work/tutor.ms")
bare_ms=$(median <"$work/bare.ms")
tutor_kb=$(median <"$work/tutor.kb")
bare_kb=$(median <"$work/bare.kb")
printf 'first painted frame, median of %d: tutor %s ms, bare Qt window %s ms (%s times the bare window)\n' "$runs" \
  "$tutor_ms" "$bare_ms" "$(ratio "$tutor_ms" "$bare_ms")"
printf 'resident memory when idle on the welcome page (VmRSS), median: tutor %s kB, bare Qt window %s kB (%s times the bare window)\n' \
  "$tutor_kb" "$bare_kb" "$(ratio "$tutor_kb" "$bare_kb")"
