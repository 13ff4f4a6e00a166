#!/usr/bin/env bash
# The partner draft editor under Xvfb with a window manager, driven by real X
# input (xdotool): whatever way its text is selected (keys, mouse drag,
# double click, shift+click, select all) and whatever way it is copied or cut
# (keys, the Edit menu) or dragged out, the clipboard and the primary
# selection keep exactly what they held and the text stays. Both selections
# are served by xclip, which exits the moment another program takes one.
# The plain draft editor below it, which does hand its selection out, shows
# that the checks would see a change.
set -euo pipefail
probe=${1:?usage: draft_editor_x11.sh PROBE}
title="Pellax Tutor · Quib Training"
text="private draft words"
clip_before="clipboard known ✓ 1"
primary_before="primary known ✓ 2"
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"

start_x_session

selection() { xclip -o -selection "$1" 2>/dev/null || true; }

# Known data in both selections, each held by an xclip in the foreground.
printf %s "$clip_before" | xclip -quiet -selection clipboard -i >"$work/xclip-clipboard.log" 2>&1 &
clip_pid=$!
pids+=($clip_pid)
printf %s "$primary_before" | xclip -quiet -selection primary -i >"$work/xclip-primary.log" 2>&1 &
primary_pid=$!
pids+=($primary_pid)
held() { [ "$(selection clipboard)" = "$clip_before" ] && [ "$(selection primary)" = "$primary_before" ]; }
wait_until held || true
[ "$(selection clipboard)" = "$clip_before" ] || fail "xclip does not hold the clipboard"
[ "$(selection primary)" = "$primary_before" ] || fail "xclip does not hold the primary selection"

mkdir "$work/out"
"$probe" "$work/out" >"$work/probe.log" 2>&1 &
pids+=($!)
wait_until [ -s "$work/out/points" ] || { cat "$work/probe.log" >&2; fail "the probe did not lay out its window"; }
activate_window "$title"

point() { sed -n "s/^$1 //p" "$work/out/points"; }
# No --sync: xdotool waits for a motion that never comes when the pointer is
# already there.
move() {
  xdotool mousemove --window "$window" $(point "$1")
  sleep 0.1
}
file() { cat "$work/out/$1.txt"; }
settle() { sleep 0.4; }

# Waits for the partner editor's selection to be $1.
selected() { [ "$(file selected)" = "$1" ]; }
expect_selected() {
  wait_until selected "$1" && return
  fail "$step: the partner editor selected '$(file selected)', want '$1'"
}

partner_text=$text
partner_holds() { [ "$(file partner)" = "$partner_text" ]; }
check() {
  wait_until partner_holds || true
  settle
  [ "$(selection clipboard)" = "$clip_before" ] || fail "$step: the clipboard holds '$(selection clipboard)'"
  [ "$(selection primary)" = "$primary_before" ] || fail "$step: the primary selection holds '$(selection primary)'"
  kill -0 "$clip_pid" 2>/dev/null || fail "$step: something took the clipboard from its owner"
  kill -0 "$primary_pid" 2>/dev/null || fail "$step: something took the primary selection from its owner"
  [ "$(file partner)" = "$partner_text" ] || fail "$step: the partner text is '$(file partner)'"
  echo "ok $step"
}

# Each step starts from a plain click, so no selection is left from the last.
collapse() {
  move partner-end
  xdotool click 1
  expect_selected ""
}

copy_and_cut() {
  xdotool key --clearmodifiers ctrl+c
  xdotool key --clearmodifiers ctrl+x
  xdotool key --clearmodifiers ctrl+Insert
  xdotool key --clearmodifiers shift+Delete
}

step="keys: shift+Home, then the copy and cut keys"
collapse
xdotool key --clearmodifiers End shift+Home
expect_selected "$text"
copy_and_cut
check

step="mouse drag, then the copy and cut keys"
collapse
move partner-start
xdotool mousedown 1
read -r sx sy < <(point partner-start)
read -r ex ey < <(point partner-end)
for i in 1 2 3 4 5 6; do
  xdotool mousemove --window "$window" $((sx + (ex - sx) * i / 6)) "$ey"
  sleep 0.05
done
xdotool mouseup 1
expect_selected "$text"
copy_and_cut
check

step="double click on a word, then the copy and cut keys"
collapse
# Both clicks in one batch, stamped together however busy the machine.
"$(dirname "$0")/xclicks.py" "$window" $(point partner-word) 2
expect_selected "draft"
copy_and_cut
check

step="shift+click, then the copy and cut keys"
collapse
move partner-start
xdotool click 1
expect_selected ""
move partner-end
xdotool keydown shift click 1 keyup shift
expect_selected "$text"
copy_and_cut
check

step="select all, then Cut and Copy from the Edit menu"
collapse
xdotool key --clearmodifiers ctrl+a
expect_selected "$text"
move edit-menu
xdotool click 1
await_menu "$step"
xdotool key Down Return
settle
move edit-menu
xdotool click 1
await_menu "$step"
xdotool key Down Down Return
check

step="dragging the selection onto the other editor"
collapse
xdotool key --clearmodifiers ctrl+a
expect_selected "$text"
move partner-word
xdotool mousedown 1
read -r wx wy < <(point partner-word)
read -r kx ky < <(point sink)
for i in 1 2 3 4 5 6 7 8; do
  xdotool mousemove --window "$window" $((wx + (kx - wx) * i / 8)) $((wy + (ky - wy) * i / 8))
  sleep 0.05
done
xdotool mouseup 1
check
[ -z "$(file sink)" ] || fail "$step: the other editor received '$(file sink)'"

step="pasting into the partner editor"
collapse
xdotool key --clearmodifiers ctrl+End ctrl+v
partner_text="$text$clip_before"
check

# The control: the plain editor does hand its selection out, and the Edit
# menu's Copy does reach the focused editor.
step="the plain editor publishes its selection"
move sink
xdotool click 1
xdotool type --delay 30 "sink words"
xdotool key --clearmodifiers shift+Home
primary_is() { [ "$(selection primary)" = "$1" ]; }
wait_until primary_is "sink words" || fail "$step: the primary selection holds '$(selection primary)'"
owner_gone() { ! kill -0 "$1" 2>/dev/null; }
wait_until owner_gone "$primary_pid" || fail "$step: xclip still owns the primary selection"
echo "ok $step"

step="the Edit menu's Copy reaches the plain editor"
move edit-menu
xdotool click 1
await_menu "$step"
xdotool key Down Down Return
clipboard_is() { [ "$(selection clipboard)" = "$1" ]; }
wait_until clipboard_is "sink words" || fail "$step: the clipboard holds '$(selection clipboard)'"
echo "ok $step"
echo "draft editor checks passed"
