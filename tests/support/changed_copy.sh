#!/usr/bin/env bash
# Runs a command on a copy of PATH (a file or a folder) with one byte of
# INNER (a file inside the copy, "." for the copy itself) changed. Every
# argument of the command that begins with @COPY@ has it replaced by the
# copy's path. The copy is removed afterwards.
# Usage: changed_copy.sh PATH INNER -- COMMAND [ARG...]
set -euo pipefail
source=${1:?usage: changed_copy.sh PATH INNER -- COMMAND...}
inner=${2:?usage: changed_copy.sh PATH INNER -- COMMAND...}
shift 2
[ "${1:-}" = -- ] && shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
copy="$scratch/$(basename "$source")"
cp -R "$source" "$copy"
file="$copy/$inner"
original="$source/$inner"
[ "$inner" = . ] && file=$copy && original=$source
# The byte in the middle, inverted, so the copy differs wherever it lands.
size=$(stat -c %s "$file")
at=$((size / 2))
byte=$(od -An -tu1 -j "$at" -N1 "$file" | tr -d ' ')
printf "\\$(printf '%03o' $((255 - byte)))" | dd of="$file" bs=1 seek="$at" conv=notrunc status=none
if cmp -s "$original" "$file"; then
  echo "the copy of $inner did not change" >&2
  exit 1
fi
args=()
for arg in "$@"; do args+=("${arg/#@COPY@/$copy}"); done
"${args[@]}"
