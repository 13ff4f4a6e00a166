#!/usr/bin/env bash
# The whole self-check run as CTest's self_test_fixtures makes it (the test
# bundle, every switch, the short recording on standard input): wall time
# and peak resident memory from GNU time, and each output line stamped as it
# arrives, so the time between two lines is the time of the suite that
# printed the second. Then the Done to "Heard" times of the signed fixture's
# two answer turns, as their lines report them. Needs a sound server (run it
# inside a session such as the one scripts/test starts).
#
#   bench/full_run.sh [BUILD_DIR]     (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
tutor="$build/PellaxTest.app/Contents/MacOS/pellax-tutor"
[ -x "$tutor" ] || { echo "build the test bundle first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time) is needed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/shots"

start=$(date +%s%N)
env QT_QPA_PLATFORM=offscreen TUTOR_QA_OUTPUT="$work/shots" TUTOR_CASE_COUNT=36 TUTOR_PAUSE_QA=1 TUTOR_END_QA=1 \
  TUTOR_SHIFT_QA=1 TUTOR_RUSH_QA=1 TUTOR_DRAFT_QA=1 TUTOR_STUDIO_QA=1 TUTOR_ORAL_QA=1 TUTOR_EARS_QA=1 \
  /usr/bin/time -f '%e %M' -o "$work/time" "$tutor" --self-test <"$here/data/recordings/short.raw" 2>"$work/err" |
  while IFS= read -r line; do
    now=$(date +%s%N)
    printf '%9.3f s  %s\n' "$(echo "($now - $start) / 1000000000" | bc -l)" "$line"
  done | tee "$work/stamped"
status=${PIPESTATUS[0]}
[ "$status" = 0 ] || { cat "$work/err" >&2; echo "the run failed" >&2; exit 1; }
read -r seconds kilobytes <"$work/time"
printf 'whole run: %.2f s wall, %.1f MB peak, %d snapshots\n' "$seconds" "$(echo "$kilobytes / 1024" | bc -l)" \
  "$(ls "$work/shots" | wc -l)"
echo "slowest suites (time since the previous line):"
awk '{ t = $1; printf "%9.3f s  %s\n", t - last, substr($0, index($0, "PASS")); last = t }' "$work/stamped" |
  sort -rn | head -n 8
sed -n 's/.*PASS signed VI wait=\([a-z]*\) .*mic-off \([^,]*\), total \(.*\)$/signed turn wait=\1: mic-off \2, Done to Heard \3/p' \
  "$work/stamped"
