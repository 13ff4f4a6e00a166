#!/usr/bin/env bash
# Start-up of the tutor through its host, beside a bare Qt window, in the same
# run under one Xvfb with openbox: the time from starting the program to the
# first painted frame of its window, and the resident memory (VmRSS) of the
# idle program three seconds after that frame.
#
# A frame counts as painted when a pixel of the window's content is no longer
# the black of Xvfb's root (started with -br): a window's area shows the root
# until its program paints it. The pixel is read from outside with
# ImageMagick's import, about every 40 ms, so each time is late by up to
# one poll.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]     (defaults: build, 5)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
macos="$build/Pellax.app/Contents/MacOS"
bare="$build/bench/bare-window"
[ -x "$macos/pellax-quib-desktop" ] && [ -x "$macos/pellax-tutor" ] || { echo "build the tutor first" >&2; exit 1; }
[ -x "$bare" ] || { echo "build bench/bare-window first" >&2; exit 1; }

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

now() { date +%s%N; }

# Starts "$@", waits for a window titled $title to show a painted pixel at
# (5, 40) of its content and for three idle seconds; sets frame_ms and rss_kb.
measure() {
  local title=$1
  shift
  local start window pixel pid
  start=$(now)
  "$@" </dev/null >"$work/program.log" 2>&1 &
  local launched=$!
  window=
  frame_ms=
  for _ in $(seq 500); do
    [ -n "$window" ] || window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1 || true)
    if [ -n "$window" ]; then
      pixel=$(import -window "$window" -depth 8 -crop 1x1+5+40 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -n1 || true)
      if [ -n "$pixel" ] && [ "$pixel" != "#000000" ]; then
        frame_ms=$((($(now) - start) / 1000000))
        break
      fi
    fi
    sleep 0.01
  done
  [ -n "$frame_ms" ] || { cat "$work/program.log" >&2; echo "no painted window titled '$title'" >&2; exit 1; }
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
printf 'first painted frame, median of %d: tutor %s ms, bare Qt window %s ms\n' "$runs" \
  "$(median <"$work/tutor.ms")" "$(median <"$work/bare.ms")"
printf 'resident memory when idle (VmRSS), median: tutor %s kB, bare Qt window %s kB\n' \
  "$(median <"$work/tutor.kb")" "$(median <"$work/bare.kb")"
