#!/usr/bin/env bash
# The self-check run's walk of the whole studio library (72 loads and muted
# prepares, with their damaged copies refused), from a bundle staged as the
# staged-bundle test lays it out: the studio probe as the tutor, copies of
# the manifest and clips beside it. Prints the walk's timing line per run.
#
#   bench/studio_library.sh [BUILD_DIR] [RUNS]     (defaults: build, 3)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
runs=${2:-3}
probe="$build/tests/studio-probe"
[ -x "$probe" ] || { echo "build the studio probe first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/X.app/Contents/MacOS" "$work/X.app/Contents/Resources/partner-studio"
cp "$probe" "$work/X.app/Contents/MacOS/pellax-tutor"
cp "$root"/data/partner-studio/manifest.json "$root"/data/partner-studio/*.wav \
  "$work/X.app/Contents/Resources/partner-studio/"
for run in $(seq "$runs"); do
  printf 'run %d: ' "$run"
  QT_QPA_PLATFORM=offscreen "$work/X.app/Contents/MacOS/pellax-tutor" library </dev/null
done
