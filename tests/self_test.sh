#!/usr/bin/env bash
# Runs the tutor's built-in self-check run as a learner's machine would,
# headless, with nothing on standard input, and checks how it ends: status 0
# and the closing lesson check as the last line. Extra arguments are
# environment assignments (the fixture switches) for this run. With a
# leading --expect-failure the run must instead stop with a non-zero status
# and say where on standard error.
set -euo pipefail
expect_failure=0
if [ "${1:-}" = "--expect-failure" ]; then
  expect_failure=1
  shift
fi
tutor=${1:?usage: self_test.sh [--expect-failure] TUTOR [NAME=VALUE...]}
shift
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Every run expects the whole case book unless its own assignments say otherwise.
export TUTOR_CASE_COUNT=36
export QT_QPA_PLATFORM=offscreen TUTOR_QA_OUTPUT="$out"
for assignment in "$@"; do export "$assignment"; done

status=0
"$tutor" --self-test </dev/null >"$out/stdout.txt" 2>"$out/stderr.txt" || status=$?
cat "$out/stdout.txt"
if [ "$expect_failure" -eq 1 ]; then
  cat "$out/stderr.txt" >&2
  if [ "$status" -eq 0 ]; then
    echo "the self-check run passed where it had to stop" >&2
    exit 1
  fi
  if ! grep -q -E '^self-check stopped: .* at [^ :]+:[0-9]+' "$out/stderr.txt"; then
    echo "the run stopped without saying where" >&2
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
ls "$out"/*.png 2>/dev/null | sed 's|.*/|snapshot: |' || true
