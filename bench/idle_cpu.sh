#!/usr/bin/env bash
# The idle tutor's processor time with Pel animating, beside a bare Qt window
# repainting a rectangle of the avatar's size at 24 frames a second, under one
# Xvfb with openbox: the CPU ticks (user and system, every thread) of each
# program over 10 s, after 5 s of settling, as a share of one core. The tutor
# is measured on the welcome page and on lesson 1 (opened with a click on
# "Start" where the course-window probe says it is); the bare window at the
# welcome page's and the lesson page's avatar sizes; then the tutor again with
# the desktop's animations off (bench/still-portal). A machine busy with
# other work slows every program alike only roughly: compare the columns of
# one run, not runs on different days.
#
#   bench/idle_cpu.sh [BUILD_DIR] [SECONDS]     (defaults: build, 10)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
seconds=${2:-10}
settle=5
macos="$build/Pellax.app/Contents/MacOS"
bare="$build/bench/bare-window"
probe="$build/tests/course-window-probe"
portal="$build/bench/still-portal"
[ -x "$macos/pellax-quib-desktop" ] && [ -x "$macos/pellax-tutor" ] || { echo "build the tutor first" >&2; exit 1; }
[ -x "$bare" ] || { echo "build bench/bare-window first" >&2; exit 1; }
[ -x "$probe" ] || { echo "build tests/course-window-probe first" >&2; exit 1; }
title="Pellax Tutor · Quib Training"

# The scratch folder, the clean-up and the X session of the X11 checks.
. "$(dirname "$0")/../tests/x11/xsession.sh"

start_x_session

"$probe" "$work" "$macos" >"$work/probe.log" 2>&1 || { cat "$work/probe.log" >&2; echo "the probe failed" >&2; exit 1; }
read -r start_x start_y < <(sed -n 's/^start //p' "$work/points")

tick=$(getconf CLK_TCK)
# User and system ticks of the process, all its threads.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Prints the share of one core the process took over the measured seconds.
share() {
  local pid=$1 before after
  before=$(ticks "$pid")
  sleep "$seconds"
  after=$(ticks "$pid")
  awk -v d=$((after - before)) -v t="$tick" -v s="$seconds" 'BEGIN {printf "%.1f %% (%d ticks)", 100 * d / t / s, d}'
}
window_of() {
  local name=$1 window=
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no window titled '$name'" >&2; exit 1; }
  echo "$window"
}

# The tutor through its host: the welcome page, then lesson 1.
tutor_columns() {
  local label=$1 host window tutor
  "$macos/pellax-quib-desktop" </dev/null >"$work/host.log" 2>&1 &
  host=$!
  pids+=($host)
  window=$(window_of "$title")
  tutor=$(xdotool getwindowpid "$window")
  sleep "$settle"
  echo "tutor$label, welcome page:  $(share "$tutor")"
  xdotool mousemove --window "$window" "$start_x" "$start_y"
  sleep 0.1
  xdotool click 1
  sleep "$settle"
  echo "tutor$label, lesson 1:      $(share "$tutor")"
  kill -TERM "$host"
  wait "$host" 2>/dev/null || true
}

tutor_columns ""

# With the desktop's animations off (a private session bus whose portal says
# so), Pel stands still and the idle tutor should take nothing.
if [ -x "$portal" ] && command -v dbus-daemon >/dev/null; then
  dbus-daemon --session --nofork --print-address=4 4>"$work/bus" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/bus" ] && break; sleep 0.05; done
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
  export DBUS_SESSION_BUS_ADDRESS
  "$portal" >"$work/portal.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do grep -q ready "$work/portal.log" 2>/dev/null && break; sleep 0.05; done
  grep -q ready "$work/portal.log" || { cat "$work/portal.log" >&2; echo "the portal did not start" >&2; exit 1; }
  tutor_columns " (reduce motion)"
  unset DBUS_SESSION_BUS_ADDRESS
else
  echo "no dbus-daemon or bench/still-portal: the reduce-motion columns are left out" >&2
fi

for size in 415x237 242x138; do
  "$bare" --animate "$size" </dev/null >"$work/bare.log" 2>&1 &
  launched=$!
  pids+=($launched)
  window_of "Bare Qt window" >/dev/null
  sleep "$settle"
  echo "bare window, $size: $(share "$launched")"
  kill -TERM "$launched"
  wait "$launched" 2>/dev/null || true
done
