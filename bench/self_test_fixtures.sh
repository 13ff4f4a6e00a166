#!/usr/bin/env bash
# The self-check run with the screens' fixture switches on (pause, end of
# answer, shift and rush snapshots, the shift's real-voice playback) beside
# the same run with them off: wall time and peak resident memory of each,
# from GNU time. Both write their snapshots into a fresh folder. The shift
# playback speaks, so it needs a sound server (scripts/test starts one; run
# this inside such a session, or the switched run stops at the playback).
#
#   bench/self_test_fixtures.sh [BUILD_DIR] [RUNS]     (defaults: build, 3)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-3}
tutor="$build/Pellax.app/Contents/MacOS/pellax-tutor"
[ -x "$tutor" ] || { echo "build the tutor first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time) is needed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

measure() {
  local label=$1
  shift
  for run in $(seq "$runs"); do
    rm -rf "$work/out" && mkdir "$work/out"
    env QT_QPA_PLATFORM=offscreen TUTOR_QA_OUTPUT="$work/out" "$@" \
      /usr/bin/time -f '%e %M' -o "$work/time" "$tutor" --self-test </dev/null >/dev/null 2>"$work/err" ||
      { cat "$work/err" >&2; echo "the $label run failed" >&2; exit 1; }
    read -r seconds kilobytes <"$work/time"
    printf '%-9s run %d: %6.2f s wall, %6.1f MB peak, %3d snapshots\n' "$label" "$run" "$seconds" \
      "$(echo "$kilobytes / 1024" | bc -l)" "$(ls "$work/out" | wc -l)"
  done
}

measure off
measure switched TUTOR_PAUSE_QA=1 TUTOR_END_QA=1 TUTOR_SHIFT_QA=1 TUTOR_RUSH_QA=1
