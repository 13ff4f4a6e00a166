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
# shellcheck source=xinput.sh
source "$(dirname "$0")/xinput.sh"

start_x_session

# Starts the probe with its arguments and waits for its window and state.
start_probe() {
  out="$work/$1"
  state="$out/state"
  mkdir "$out"
  "$probe" "$out" "$macos" "${@:2}" >"$out/probe.log" 2>&1 &
  probe_pid=$!
  pids+=($probe_pid)
  await_window "$out/probe.log" "$state"
}
stop_probe() {
  kill "$probe_pid" 2>/dev/null || true
  wait "$probe_pid" 2>/dev/null || true
}
# Waits for the control to be drawn where the state says, then clicks it.
drawn() { [ -n "$(value "at $1")" ]; }
click_drawn() {
  wait_until drawn "$1" || true
  click "$1"
}

# ---- Handover, from the recap of round 0 ----
start_probe handover recap
expect page handover "the probe at the recap"
expect step 4 "the probe at the recap"
click_drawn handover.explain
expect explainStep 0 "handover.explain"
click_drawn handover.explanation
xdotool type --delay 40 "the title clears"
settle
expect explanation "the title clears" "typing into handover.explanation"
click_drawn handover.dictateExplain
expect mic 1 "handover.dictateExplain, brought to listening"
# Escape ends only the dictation and keeps the text.
click_drawn handover.explanation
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
hold Escape 1
expect page workshop "Escape held"
expect drill none "Escape held"
expect closed 0 "Escape held"
stop_probe
echo "ok handover: typing, dictation and dialogue closed by Escape, a held Escape leaves once"

# ---- Late replies, from the workshop ----
start_probe late
expect page workshop "a fresh probe"
click_drawn partner.lateReplies
expect page late "partner.lateReplies"
click_drawn late.choice.0
click_drawn late.next
click_drawn late.choice.1
click_drawn late.next
expect step 2 "scene 0's two cards"
click_drawn late.myQuestion
expect questionActive 1 "late.myQuestion"
click_drawn late.questionInput
xdotool type --delay 40 "Where should I check the turn?"
settle
expect question "Where should I check the turn?" "typing into late.questionInput"
click_drawn late.findQuestion
expect suggestion "Where should I check the turn?" "late.findQuestion"
click_drawn late.questionInput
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
