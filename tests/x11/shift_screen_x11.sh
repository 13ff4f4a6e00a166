#!/usr/bin/env bash
# The dinner-shift and rush screens in a real window under Xvfb with a window
# manager, driven by real X input (xdotool): a held Space, double clicks,
# Return, Escape in and out of the draft, Tab through every control, Ctrl+Tab
# out of the draft, minimising, and closing with Alt+F4. The probe shows the
# screen over a self-check session and rewrites what it holds after every
# change ($work/state).
set -euo pipefail
macos=${1:?usage: shift_screen_x11.sh MACOS_DIR PROBE}
probe=${2:?usage: shift_screen_x11.sh MACOS_DIR PROBE}
title="Shift screen probe"
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
# shellcheck source=xinput.sh
source "$(dirname "$0")/xinput.sh"

start_x_session

"$probe" "$work" "$macos" >"$work/probe.log" 2>&1 &
pids+=($!)
state="$work/state"
await_window "$work/probe.log"

# Moves the focus on by one control (Ctrl+Tab out of the draft, where Tab
# types a tab) and waits for the probe to report the move: a fixed pause
# loses steps on a busy machine.
moved() { [ "$(value focus)" != "$1" ]; }
step() {
  local before
  before=$(value focus)
  if [ "$before" = shift.draft ]; then xdotool key ctrl+Tab; else xdotool key Tab; fi
  wait_until moved "$before" || true
}
# Tabs until $1 has the focus, at most 60 times.
focus() {
  for _ in $(seq 60); do
    [ "$(value focus)" = "$1" ] && return 0
    step
  done
  fail "Tab never reached $1"
}
# Every control the keyboard should reach is reached by Tab (Ctrl+Tab out of
# the draft).
tab_round() {
  local wanted reached
  wanted=$(grep '^tab ' "$work/state" | cut -d' ' -f2 | sort -u)
  reached=""
  for _ in $(seq $(($(echo "$wanted" | wc -l) * 2 + 4))); do
    step
    reached="$reached"$'\n'"$(value focus)"
  done
  for name in $wanted; do
    echo "$reached" | grep -q -x -F -- "$name" || fail "$2: Tab never reaches $name"
  done
  echo "ok Tab reaches the $(echo "$wanted" | wc -l) controls of $2"
}

expect scene 0 "a fresh shift"
expect rush 0 "a fresh shift"

# ---- Rush ----
focus shift.rush
hold space
expect rush 1 "Space held on shift.rush"
expect evidence none "the held Space"
tokens=$(value token)
tab_round x "the rush screen"
double_click rush.evidence.two
expect evidence two "a double click on rush.evidence.two"
locked=$(value token)
[ "$locked" != "$tokens" ] || fail "the double click changed nothing"
focus rush.action.log
xdotool key Return
settle
expect action log "Return on rush.action.log"
click rush.stop
expect rush 0 "rush.stop"
expect scene 0 "after the rush"
echo "ok rush: held Space opens one, a double click locks once, Return decides, Stop ends it"

# ---- Shift ----
click shift.start
expect scene 1 "a click on shift.start"
click shift.answer
expect answer 1 "shift.answer"
click shift.draft
xdotool type --delay 30 "I'll check the receipt log"
settle
# In the draft Tab types a tab; Ctrl+Tab moves on and Ctrl+Shift+Tab back.
xdotool key Tab
expect drafttabs 1 "Tab in the draft"
expect focus shift.draft "Tab in the draft"
xdotool key ctrl+Tab
expect focus shift.match "Ctrl+Tab out of the draft"
click shift.draft
xdotool key ctrl+shift+Tab
expect focus shift.waitForDone "Ctrl+Shift+Tab out of the draft"
expect drafttabs 1 "Ctrl+Tab and Ctrl+Shift+Tab"
click shift.draft
xdotool key End
xdotool key BackSpace
expect drafttabs 0 "BackSpace"
tab_round x "the shift screen with its answer panel"
click shift.match
expect proposal 1 "shift.match on the typed answer"
focus shift.confirm
hold space
expect scene 2 "Space held on shift.confirm"
expect mistakes 0 "Space held on shift.confirm"
echo "ok shift: start, a typed answer proposed and confirmed once by a held Space"

click shift.answer
expect answer 1 "shift.answer again"
click shift.draft
xdotool key Escape
expect answer 0 "Escape in the draft"
expect exits 0 "Escape in the draft"
click shift.card
xdotool key Escape
expect exits 1 "Escape outside the draft"
double_click shift.ask
expect scene 3 "a double click on shift.ask"
expect mistakes 0 "the second click"
echo "ok Escape closes only the panel in the draft and exits elsewhere; a double click moves once"

# The procedure card: Escape dismisses it and leaves the screen.
click shift.procedure
expect procedure 1 "shift.procedure"
xdotool key Escape
expect procedure 0 "Escape on the procedure card"
expect exits 1 "Escape on the procedure card"
echo "ok the procedure card opens and Escape only dismisses it"

# ---- The window ----
xdotool windowminimize --sync "$window" >/dev/null 2>&1 || xdotool windowminimize "$window"
sleep 0.6
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowmap "$window"
sleep 0.6
expect closed 0 "minimised and restored"
xdotool key alt+F4
expect closed 1 "Alt+F4"
echo "ok minimising leaves the session open, closing the window closes it"
echo "shift screen checks passed"
