#!/usr/bin/env bash
# The partner screen in a real window under Xvfb with a window manager,
# driven by real X input (xdotool) through the café role-play of workshop
# 12: a double click on a reply picks it once; a reply typed and dictated;
# Escape ends only the dictation, Escape held for a second closes only the
# reply, one more Escape closes the practice and its window. The probe
# rewrites the screen's controls and state after every change ($work/state).
set -euo pipefail
macos=${1:?usage: partner_screen_x11.sh MACOS_DIR PROBE}
probe=${2:?usage: partner_screen_x11.sh MACOS_DIR PROBE}
title="Partner screen probe"
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
# shellcheck source=xinput.sh
source "$(dirname "$0")/xinput.sh"

start_x_session

"$probe" "$work" "$macos" >"$work/probe.log" 2>&1 &
probe_pid=$!
pids+=($probe_pid)
state="$work/state"
await_window "$work/probe.log"

expect cafe -1 "a fresh screen at workshop 12"
click partner.cafe.start
expect cafe 0 "partner.cafe.start"

double_click partner.cafe.option.0
expect cafe 1 "a double click on partner.cafe.option.0"
echo "ok a double click on a reply moves the role-play one step"

click partner.cafe.rehearse
expect reply 1 "partner.cafe.rehearse"
click partner.cafe.reply
xdotool type --delay 40 "xin chao"
expect replyText "xin chao" "typing into the reply"
click partner.cafe.dictate
expect mic 1 "partner.cafe.dictate"
echo "ok the typed reply takes a dictation"

xdotool key Escape
settle
expect dictation idle "Escape while dictating"
expect reply 1 "Escape while dictating"
expect replyText "xin chao" "Escape while dictating"
echo "ok Escape ends only the dictation and keeps the reply"

hold Escape 1
expect reply 0 "Escape held for a second"
expect closed 0 "Escape held for a second"
expect cafe 1 "Escape held for a second"
at partner.cafe.option.0 >/dev/null
echo "ok Escape held for a second closes the reply once and brings the options back"

xdotool key Escape
settle
expect closed 1 "one more Escape"
window_gone() { ! xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; }
wait_until window_gone || fail "the window is still open"
echo "ok one more Escape closes the practice and its window"
echo "partner screen checks passed"
