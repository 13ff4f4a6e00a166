#!/usr/bin/env bash
# Runs the tutor's built-in self-check run as a learner's machine would,
# headless, with nothing on standard input, and checks how it ends: status 0
# and the closing lesson check as the last line. Extra arguments are
# environment assignments (the fixture switches) for this run. The snapshots
# go into a fresh empty folder and must be exactly those of the expected list
# (expected_snapshots.txt) that the run's switches draw, each at its size. A
# leading --no-snapshots leaves TUTOR_QA_OUTPUT unset: nothing may be written.
# With a leading --expect-failure the run must instead stop with a non-zero
# status and say where on standard error, and print no signed-fixture line.
# --stdin FILE gives the tutor FILE in place of nothing; --held-stdin gives
# it a pipe held open and never written. --expect-lines FILE holds standard
# output to FILE (full_run_lines.txt), line by line. --stdout FILE sends
# standard output there in place of a file of the script's (/dev/full: a
# full disk); the run must then stop with one line on standard error.
set -euo pipefail
snapshots=1
expect_failure=0
input=/dev/null
held=0
lines=
output=
while :; do
  case "${1:-}" in
    --no-snapshots) snapshots=0 ;;
    --expect-failure) expect_failure=1 ;;
    --stdin) input=${2:?--stdin needs a file}; shift ;;
    --held-stdin) held=1 ;;
    --expect-lines) lines=${2:?--expect-lines needs a file}; shift ;;
    --stdout) output=${2:?--stdout needs a file}; shift ;;
    *) break ;;
  esac
  shift
done
tutor=${1:?usage: self_test.sh [--no-snapshots] [--expect-failure] [--stdin FILE|--held-stdin] [--expect-lines FILE] [--stdout FILE] TUTOR [NAME=VALUE...]}
shift
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
shots="$out/shots"
work="$out/work"
mkdir "$shots" "$work"
: >"$out/stdout.txt"
output=${output:-$out/stdout.txt}
trap 'rm -rf "$out"' EXIT
# Every run expects the whole case book unless its own assignments say otherwise.
export TUTOR_CASE_COUNT=36
export QT_QPA_PLATFORM=offscreen
unset TUTOR_QA_OUTPUT
[ "$snapshots" = 1 ] && export TUTOR_QA_OUTPUT="$shots"
for assignment in "$@"; do export "$assignment"; done

# A switch counts only when it is exactly "1"; the snapshot folder counts
# whenever it is set.
on() {
  if [ "$1" = TUTOR_QA_OUTPUT ]; then [ -n "${TUTOR_QA_OUTPUT+set}" ]; else [ "${!1:-}" = "1" ]; fi
}

if on TUTOR_SHIFT_QA && ! pactl info >/dev/null 2>&1; then
  echo "TUTOR_SHIFT_QA needs a sound server and none answers (pactl info)" >&2
  exit 1
fi

status=0
if [ "$held" = 1 ]; then
  # Read and write ends on one descriptor: the pipe never ends and nothing
  # is ever written.
  mkfifo "$out/held"
  exec 3<>"$out/held"
  (cd "$work" && "$tutor" --self-test <&3 3<&- >"$output" 2>"$out/stderr.txt") || status=$?
  exec 3<&-
else
  (cd "$work" && "$tutor" --self-test <"$input" >"$output" 2>"$out/stderr.txt") || status=$?
fi
cat "$out/stdout.txt"
# Only a run with TUTOR_EARS_QA=1 that gets through prints signed lines.
signed=$(grep -c -e '^PASS signed' "$out/stdout.txt" || true)
if [ "$expect_failure" -eq 1 ]; then
  cat "$out/stderr.txt" >&2
  if [ "$signed" != 0 ]; then
    echo "a run that had to stop printed a signed-fixture line" >&2
    exit 1
  fi
  if [ "$status" -eq 0 ]; then
    echo "the self-check run passed where it had to stop" >&2
    exit 1
  fi
  if ! grep -q -E '^self-check stopped: .* at [^ :]+:[0-9]+' "$out/stderr.txt"; then
    echo "the run stopped without saying where" >&2
    exit 1
  fi
  if [ "$output" != "$out/stdout.txt" ] && [ "$(wc -l <"$out/stderr.txt")" -ne 1 ]; then
    echo "the run that could not write its report said more than one line" >&2
    exit 1
  fi
  exit 0
fi
if [ "$status" -ne 0 ]; then
  cat "$out/stderr.txt" >&2
  echo "self-check run ended with status $status" >&2
  exit 1
fi
last=$(tail -n 1 "$out/stdout.txt")
case "$last" in
  "PASS lesson, refusal, redaction, pause, practice, reset, PCM onset · Listener.configured="*) ;;
  *) echo "the run did not end with the lesson check: '$last'" >&2; exit 1 ;;
esac
# The suites run in the driver's order: each of these begins one line, and
# they come in this order among the run's lines.
expected=(
  "PASS EN/VI switch, stale speech and recognition,"
  "PASS oral opt-in, visible content, private draft, locale, navigation, stale callbacks, parent pause and stop"
  "PASS My question EN/VI, distinct editors, Find before Open, edit invalidation and cleanup"
  "PASS Late replies EN/VI, draft and capture exclusion, stale Studio, retries, lock, reset and close"
  "PASS partner draft 72 bilingual turns, private append, early/late, edit, IME, silence, parent and cancellation"
  "PASS Studio synthetic loading and playing cancellation, failure, stale events, private draft and voice preservation"
  "PASS partner preview · "
  "PASS Dinner rush 84/85, all valid and invalid actions,"
  "PASS EN/VI whole answers,"
  "PASS en-US synthetic Apple Done to processing "
  "PASS vi-VN synthetic Apple Done to processing "
  "PASS default 1150ms,"
  "PASS Apple answer pause,"
  "PASS en-US Wait arm,"
  "PASS vi-VN Wait arm,"
  "PASS VI Wait digital tail"
  "PASS VI manual seal,"
  "PASS VI framing,"
  "PASS shift language,"
  "PASS independent practice,"
  "PASS Rush challenge 108 combinations"
  "PASS lesson, refusal,"
)
# A run with a snapshot folder also renders the partner screen's own editor,
# right after the oral-state suite.
if [ "$snapshots" = 1 ]; then
  ordered=()
  for prefix in "${expected[@]}"; do
    ordered+=("$prefix")
    case "$prefix" in
      "PASS oral opt-in,"*) ordered+=("PASS native editor, synthetic comparison and Escape cleanup") ;;
    esac
  done
  expected=("${ordered[@]}")
fi
at=0
for prefix in "${expected[@]}"; do
  line=$(grep -n -F -- "$prefix" "$out/stdout.txt" | head -n 1 | cut -d: -f1)
  if [ -z "$line" ] || [ "$line" -le "$at" ]; then
    echo "the line beginning '$prefix' is missing or out of order" >&2
    exit 1
  fi
  at=$line
done
if grep -v -e '^PASS ' -e '^SKIP ' "$out/stdout.txt"; then
  echo "lines other than PASS and SKIP on standard output" >&2
  exit 1
fi

# With its switch, the studio library's timing line comes right after the
# studio suite's own line.
if on TUTOR_STUDIO_QA; then
  synthetic=$(grep -n -F -- "PASS Studio synthetic" "$out/stdout.txt" | head -n 1 | cut -d: -f1)
  library=$(sed -n "$((synthetic + 1))p" "$out/stdout.txt")
  case "$library" in
    "PASS Studio 72 pinned clips, muted prepare only. Load ms first "*) ;;
    *) echo "the studio library line does not follow the studio suite's line: '$library'" >&2; exit 1 ;;
  esac
fi

# The signed fixture's lines follow the last VI line: the two partner lines
# and, with the short recording, the two answer turns.
if on TUTOR_EARS_QA; then
  framing=$(grep -n -F -- "PASS VI framing," "$out/stdout.txt" | head -n 1 | cut -d: -f1)
  if on TUTOR_DRAFT_LONG; then
    want=('PASS signed VI draft pinned PCM, exact single append, long=true'
      'PASS signed VI private question, pinned non-question rejected, long=true')
  else
    turn=' prepared child, kill/reap, timeout, pinned PCM manual Done to Heard proposal only, synthetic mic-off [0-9.e+-]+ seconds, total [0-9.e+-]+ seconds'
    want=('PASS signed VI draft pinned PCM, exact single append, long=false'
      'PASS signed VI private question, pinned non-question rejected, long=false'
      "PASS signed VI wait=false$turn" "PASS signed VI wait=true$turn")
  fi
  if [ "$signed" != "${#want[@]}" ]; then
    echo "$signed signed-fixture lines, not ${#want[@]}" >&2
    exit 1
  fi
  for i in "${!want[@]}"; do
    if ! sed -n "$((framing + 1 + i))p" "$out/stdout.txt" | grep -q -x -E -- "${want[$i]}"; then
      echo "signed-fixture line $((i + 1)) after the VI framing line is not '${want[$i]}'" >&2
      exit 1
    fi
  done
elif [ "$signed" != 0 ]; then
  echo "signed-fixture lines without TUTOR_EARS_QA=1" >&2
  exit 1
fi

# The whole output against the expected lines of the switches that are on.
if [ -n "$lines" ]; then
  pattern() {
    # Literal text, then the markers of interpolated values.
    sed -e 's/[[\.*^$+?(){}|]/\\&/g' -e 's/<N>/[0-9]+([.][0-9]+)?(e[+-]?[0-9]+)?/g' \
      -e 's/<S>/[0-9]+([.][0-9]+)?(e[+-]?[0-9]+)? seconds/g' -e 's/<VOICE>/espeak-ng[.][^ ]+/g' <<<"$1"
  }
  n=0
  while read -r switch line; do
    case "$switch" in '#'* | '') continue ;; esac
    [ "$switch" = "-" ] || on "$switch" || continue
    n=$((n + 1))
    got=$(sed -n "${n}p" "$out/stdout.txt")
    if ! grep -q -x -E -- "$(pattern "$line")" <<<"$got"; then
      echo "line $n is '$got', not '$line'" >&2
      exit 1
    fi
  done <"$lines"
  if [ "$(wc -l <"$out/stdout.txt")" != "$n" ]; then
    echo "$(wc -l <"$out/stdout.txt") lines on standard output, not the $n expected" >&2
    exit 1
  fi
fi

# The studio library's timing line comes only with its switch.
if ! on TUTOR_STUDIO_QA && grep -q -F -- "PASS Studio 72 pinned clips" "$out/stdout.txt"; then
  echo "the studio library ran without TUTOR_STUDIO_QA=1" >&2
  exit 1
fi

if on TUTOR_ORAL_QA; then
  # The native-voice lines, English then Vietnamese, right before the
  # partner-preview line.
  preview=$(grep -n -F -- "PASS partner preview · " "$out/stdout.txt" | head -n 1 | cut -d: -f1)
  if [ "$preview" -le 4 ]; then
    echo "no room for the native-voice lines before the partner-preview line" >&2
    exit 1
  fi
  native=$(sed -n "$((preview - 4)),$((preview - 1))p" "$out/stdout.txt")
  patterns=(
    '^PASS native en-US default=espeak-ng\..* didStart, word cue, speaking, interrupt=[0-9.]+s$'
    '^PASS native en-US manual=.* model answer interrupted on parent pause$'
    '^PASS native vi-VN default=espeak-ng\..* didStart, word cue, speaking, interrupt=[0-9.]+s$'
    '^PASS native vi-VN manual=.* model answer interrupted on parent pause$'
  )
  i=0
  while read -r line; do
    if ! printf '%s\n' "$line" | grep -q -E -- "${patterns[$i]}"; then
      echo "native-voice line $((i + 1)) before the partner-preview line is not as expected: '$line'" >&2
      exit 1
    fi
    i=$((i + 1))
  done <<<"$native"
fi

if on TUTOR_SHIFT_QA; then
  if grep -n '^SKIP ' "$out/stdout.txt" >&2; then
    echo "a SKIP line in a run with TUTOR_SHIFT_QA=1" >&2
    exit 1
  fi
  lifecycle=$(grep -n -F -- "PASS shift language," "$out/stdout.txt" | head -n 1 | cut -d: -f1)
  playback=$(sed -n "$((lifecycle + 1))p" "$out/stdout.txt")
  if ! printf '%s\n' "$playback" |
    grep -q -E '^PASS shift manual, interrupt, continuous, guest, pause · EN espeak-ng\.\S+ VI espeak-ng\.\S+$'; then
    echo "the shift playback line does not follow the shift lifecycle line: '$playback'" >&2
    exit 1
  fi
fi

if [ -n "$(ls -A "$work")" ]; then
  echo "the run wrote into its working folder:" >&2
  ls -A "$work" >&2
  exit 1
fi
if [ "$snapshots" = 0 ]; then
  if [ -n "$(ls -A "$shots")" ]; then
    echo "a run without TUTOR_QA_OUTPUT wrote snapshots" >&2
    exit 1
  fi
  exit 0
fi

# Exactly the expected snapshots of this run's switches, each at its size.
expected="$out/expected.txt"
while read -r name width height switch; do
  case "$name" in '#'* | '') continue ;; esac
  if [ "$switch" = "-" ] || on "$switch"; then
    echo "$name $width $height" >>"$expected"
  fi
done <"$here/expected_snapshots.txt"
touch "$expected"
failed=0
while read -r name width height; do
  file="$shots/$name.png"
  if [ ! -f "$file" ]; then
    echo "missing snapshot $name.png" >&2
    failed=1
    continue
  fi
  size=$(identify -format '%w %h' "$file")
  if [ "$size" != "$width $height" ]; then
    echo "snapshot $name.png is $size, not $width $height" >&2
    failed=1
  fi
done <"$expected"
for file in "$shots"/*; do
  [ -e "$file" ] || continue
  name=$(basename "$file")
  if ! grep -q -x -F -- "${name%.png}" <(cut -d' ' -f1 "$expected") || [ "${name%.png}.png" != "$name" ]; then
    echo "unexpected file $name among the snapshots" >&2
    failed=1
  fi
done
[ "$failed" = 0 ] || exit 1
echo "snapshots: $(wc -l <"$expected") as expected" >&2
