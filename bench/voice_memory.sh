#!/usr/bin/env bash
# Resident memory (VmRSS) of the tutor around one English voice turn, the
# tutor started through its host under Xvfb with openbox and a private sound
# server, as bench/startup.sh measures the idle figure: read from
# /proc/PID/status of the window's program three seconds after its window
# appears (idle, before any turn), and again ten seconds after the turn has
# ended. Beside them, in the same run, the anchor: a bare Qt window
# (build/bench/bare-window) three seconds after it appears; the tutor's
# figures are also given as multiples of it.
#
# The turn is the one the window offers, a course question by voice: Start,
# then in the question bar Mic (Tab from the question field, Space), the
# question spoken by espeak-ng played into the server's null sink, whose
# monitor is the default source, and Done. Where the controls lie comes from
# the course-window probe the window checks use
# (build/tests/course-window-probe). The window has no dictation turn of its
# own yet: build/bench/listener_bench's BM_Memory measures one.
#
#   bench/voice_memory.sh [BUILD_DIR] [RUNS]     (defaults: build, 3)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-3}
macos="$build/Pellax.app/Contents/MacOS"
probe="$build/tests/course-window-probe"
bare="$build/bench/bare-window"
title="Pellax Tutor · Quib Training"
question="How do I protect a private draft?"
[ -x "$macos/pellax-quib-desktop" ] && [ -x "$macos/pellax-tutor" ] || { echo "build the tutor first" >&2; exit 1; }
[ -x "$probe" ] || { echo "build tests/course-window-probe first" >&2; exit 1; }
[ -x "$bare" ] || { echo "build bench/bare-window first" >&2; exit 1; }

# The scratch folder, the clean-up and the X session of the X11 checks.
. "$(dirname "$0")/../tests/x11/xsession.sh"

# The sound server, as scripts/test starts it.
mkdir -p "$work/run/pulse" "$work/state"
chmod 700 "$work/run" "$work/run/pulse" "$work/state"
export XDG_RUNTIME_DIR="$work/run"
export PULSE_RUNTIME_PATH="$work/run/pulse"
export PULSE_STATE_PATH="$work/state"
export PULSE_COOKIE="$work/state/cookie"
export PULSE_SERVER="unix:$work/run/pulse/native"
pulseaudio --daemonize=no --exit-idle-time=-1 --system=false -n --disallow-exit \
  --use-pid-file=no --log-level=error --log-target="file:$work/pulse.log" \
  --load="module-null-sink sink_name=pellax_null" \
  --load="module-native-protocol-unix auth-anonymous=1 socket=$work/run/pulse/native" \
  </dev/null >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { echo "the private sound server did not start" >&2; exit 1; }
pactl set-default-sink pellax_null
pactl set-default-source pellax_null.monitor

start_x_session

"$probe" "$work" "$macos" >"$work/probe.log" 2>&1 || { cat "$work/probe.log" >&2; echo "the probe failed" >&2; exit 1; }
point() { sed -n "s/^$1 //p" "$work/points"; }
espeak-ng -v en-us -w "$work/question.wav" "$question"

rss() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }

# One run; sets idle_kb and turn_kb.
measure() {
  "$macos/pellax-quib-desktop" </dev/null >"$work/host.log" 2>&1 &
  local host=$!
  local window=
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.05
  done
  [ -n "$window" ] || { cat "$work/host.log" >&2; echo "no window titled '$title'" >&2; exit 1; }
  local pid
  pid=$(xdotool getwindowpid "$window")
  sleep 3
  idle_kb=$(rss "$pid")

  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  # shellcheck disable=SC2046
  xdotool mousemove --window "$window" $(point start) click 1
  sleep 1
  # shellcheck disable=SC2046
  xdotool mousemove --window "$window" $(point input) click 1
  sleep 0.3
  xdotool key Tab space
  sleep 1.5
  paplay --device=pellax_null "$work/question.wav"
  sleep 0.3
  # Done takes the question field's row while the turn listens, at its
  # right-hand end.
  read -r input_x input_y < <(point input)
  xdotool mousemove --window "$window" $((input_x + 271)) $((input_y - 5)) click 1
  # The final text, then ten seconds.
  sleep 11
  turn_kb=$(rss "$pid")
  kill -TERM "$host"
  wait "$host" 2>/dev/null || true
  sleep 0.5
}

# The anchor; sets bare_kb.
measure_bare() {
  "$bare" </dev/null >"$work/bare.log" 2>&1 &
  local launched=$!
  local window=
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name "^Bare Qt window\$" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.05
  done
  [ -n "$window" ] || { cat "$work/bare.log" >&2; echo "no bare window" >&2; exit 1; }
  sleep 3
  bare_kb=$(rss "$(xdotool getwindowpid "$window")")
  kill -TERM "$launched"
  wait "$launched" 2>/dev/null || true
  sleep 0.5
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }

: >"$work/idle.kb"
: >"$work/turn.kb"
: >"$work/bare.kb"
for run in $(seq "$runs"); do
  measure
  measure_bare
  echo "$idle_kb" >>"$work/idle.kb"
  echo "$turn_kb" >>"$work/turn.kb"
  echo "$bare_kb" >>"$work/bare.kb"
  echo "run $run: idle $idle_kb kB, 10 s after one English voice turn $turn_kb kB; bare Qt window $bare_kb kB"
done
idle=$(median <"$work/idle.kb")
turn=$(median <"$work/turn.kb")
bare=$(median <"$work/bare.kb")
printf 'resident memory (VmRSS), median of %d: idle %s kB, 10 s after one English voice turn %s kB (%+d kB), bare Qt window %s kB\n' \
  "$runs" "$idle" "$turn" "$((turn - idle))" "$bare"
awk -v idle="$idle" -v turn="$turn" -v bare="$bare" \
  'BEGIN {printf "as multiples of the bare Qt window: idle %.2f, 10 s after one English voice turn %.2f\n", idle / bare, turn / bare}'
