#!/usr/bin/env bash
# The handover and late-replies screens in a real window under Xvfb with a
# window manager, driven by real X input (xdotool): typing into the drill
# editors, dictation stopped by Escape, Escape closing the teach-back, a held
# Escape leaving the drill once, and My question found and closed by Escape.
# The probe rewrites what it holds after every change ($work/*/state).
set -euo pipefail
macos=${1:?usage: drill_screens_x11.sh MACOS_DIR PROBE}
probe=${2:?usage: drill_screens_x11.sh MACOS_DIR PROBE}
title="Drill screens probe"
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"

start_x_session

window=
out=
# Starts the probe with its arguments and waits for its window.
start_probe() {
  out="$work/$1"
  mkdir "$out"
  "$probe" "$out" "$macos" "${@:2}" >"$out/probe.log" 2>&1 &
  probe_pid=$!
  pids+=($probe_pid)
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && [ -s "$out/state" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window titled '$title'"
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  sleep 0.5
}
stop_probe() {
  kill "$probe_pid" 2>/dev/null || true
  wait "$probe_pid" 2>/dev/null || true
}

value() { sed -n "s/^$1 //p" "$out/state" 2>/dev/null | head -n1; }
# Waits up to three seconds for "$1" to read "$2".
expect() {
  for _ in $(seq 60); do
    [ "$(value "$1")" = "$2" ] && return 0
    sleep 0.05
  done
  fail "$3: $1 is '$(value "$1")', want '$2'"
}
settle() { sleep 0.4; }
at() {
  local point
  point=$(value "at $1")
  [ -n "$point" ] || fail "no control $1 on the screen"
  echo "$point"
}
click() {
  # Wait for the control to be drawn where the state says.
  for _ in $(seq 60); do [ -n "$(value "at $1")" ] && break; sleep 0.05; done
  xdotool mousemove --window "$window" $(at "$1")
  sleep 0.1
  xdotool click 1
  settle
}

# ---- Handover, from the recap of round 0 ----
start_probe handover recap
expect page handover "the probe at the recap"
expect step 4 "the probe at the recap"
click handover.explain
expect explainStep 0 "handover.explain"
click handover.explanation
xdotool type --delay 40 "the title clears"
settle
expect explanation "the title clears" "typing into handover.explanation"
click handover.dictateExplain
expect mic 1 "handover.dictateExplain, brought to listening"
# Escape ends only the dictation and keeps the text.
click handover.explanation
xdotool key Escape
settle
expect dictation 0 "the first Escape"
expect explainStep 0 "the first Escape"
expect explanation "the title clears" "the first Escape"
# The next Escape closes the teach-back; the recap shows.
xdotool key Escape
settle
expect explainStep none "the second Escape"
expect drill handover "the second Escape"
[ -n "$(value "at handover.recap")" ] || fail "the recap is not shown after the second Escape"
# Held for a second, Escape leaves the drill once: the workshop shows and the
# practice stays open (the workshop's own Escape would close it).
xdotool keydown Escape
sleep 1
xdotool keyup Escape
settle
expect page workshop "Escape held"
expect drill none "Escape held"
expect closed 0 "Escape held"
stop_probe
echo "ok handover: typing, dictation and dialogue closed by Escape, a held Escape leaves once"

# ---- Late replies, from the workshop ----
start_probe late
expect page workshop "a fresh probe"
click partner.lateReplies
expect page late "partner.lateReplies"
click late.choice.0
click late.next
click late.choice.1
click late.next
expect step 2 "scene 0's two cards"
click late.myQuestion
expect questionActive 1 "late.myQuestion"
click late.questionInput
xdotool type --delay 40 "Where should I check the turn?"
settle
expect question "Where should I check the turn?" "typing into late.questionInput"
click late.findQuestion
expect suggestion "Where should I check the turn?" "late.findQuestion"
click late.questionInput
xdotool key Escape
settle
expect questionActive 0 "Escape in the question"
expect drill late "Escape in the question"
xdotool key Escape
settle
expect page workshop "Escape at the debrief"
expect closed 0 "Escape at the debrief"
stop_probe
echo "ok late replies: the cards by click, My question found, Escape closes the panel and then the drill"
