#!/usr/bin/env bash
# The real tutor, started through its host under Xvfb with a window manager
# and driven by real X input (xdotool): the Edit menu acting on the question
# field, seen through the clipboard; and Listen reading the lesson aloud
# through the sound server (a stream of the tutor's own on the server while
# it reads) with the caption following the words, and Stop ending both. The
# probe lays the same window out, unshown, and says where the controls are.
# Needs the private sound server that scripts/test starts.
set -euo pipefail
macos=${1:?usage: course_window_x11.sh MACOS_DIR PROBE}
probe=${2:?usage: course_window_x11.sh MACOS_DIR PROBE}
title="Pellax Tutor · Quib Training"
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"

pactl info >/dev/null 2>&1 || fail "no sound server: run through scripts/test, which starts one"

start_x_session

"$probe" "$work" "$macos" >"$work/probe.log" 2>&1 || { cat "$work/probe.log" >&2; fail "the probe did not lay out the window"; }
point() { sed -n "s/^$1 //p" "$work/points"; }
read -r cap_x cap_y cap_w cap_h < <(point caption)

"$macos/pellax-quib-desktop" </dev/null >"$work/host.log" 2>&1 &
host_pid=$!
pids+=($host_pid)
activate_window "$title"
tutor_pid=$(xdotool getwindowpid "$window")

# No --sync: it waits for a move that never comes when the pointer is
# already there.
click() {
  xdotool mousemove --window "$window" $(point "$1")
  sleep 0.1
  xdotool click 1
  sleep 0.3
}
# The Edit menu's items by their place: Cut, Copy, Paste, Select All; the
# keys go to the menu once it shows, and the next input waits for it to go.
menu_gone() { ! menu_shown; }
edit() {
  local down
  case "$1" in cut) down=1 ;; copy) down=2 ;; paste) down=3 ;; all) down=4 ;; esac
  click edit-menu
  await_menu "Edit, for $1"
  for _ in $(seq "$down"); do xdotool key Down; done
  xdotool key Return
  wait_until menu_gone || fail "the Edit menu stayed open after $1"
}
clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }
# Waits for the clipboard to hold $1.
holds() { [ "$(clipboard)" = "$1" ]; }

# Lesson 1, then the question field.
click start
click input

# Edit menu on the question field, through the clipboard.
text="pel quib"
xdotool type --delay 20 "$text"
sleep 0.2
edit all
edit copy
wait_until holds "$text" || fail "Select All and Copy put '$(clipboard)' on the clipboard, want '$text'"
xdotool key End
edit paste
edit all
edit copy
wait_until holds "$text$text" || fail "after Paste the field holds '$(clipboard)', want '$text$text'"
edit all
edit cut
wait_until holds "$text$text" || fail "Cut put '$(clipboard)' on the clipboard"
# Only what is typed now is left: Cut emptied the field.
xdotool type "x"
edit all
edit copy
wait_until holds "x" || fail "after Cut and typing the field holds '$(clipboard)', want 'x'"
echo "ok Edit menu: select all, copy, paste, cut on the question field"

# Listen: the caption area idle, then while reading, then after Stop.
shot() { import -window "$window" -crop "${cap_w}x${cap_h}+${cap_x}+${cap_y}" +repage "$work/$1.png"; }
differs() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true)" != 0 ]; }
# Takes the caption as $1: does it differ from $2 / is it the same as $2.
shot_differing() { shot "$1" && differs "$1" "$2"; }
shot_same() { shot "$1" && ! differs "$1" "$2"; }
# Waits for the tutor's own stream on the sound server to be there ($1 =
# yes) or gone ($1 = no).
playing() { pactl list sink-inputs 2>/dev/null | grep -q "application.process.id = \"$tutor_pid\""; }
not_playing() { ! playing; }
stream() {
  if [ "$1" = yes ]; then wait_until playing; else wait_until not_playing; fi
}

not_playing || fail "the tutor plays sound before Listen"
shot idle
click listen
stream yes || fail "no stream of the tutor on the sound server after Listen"
wait_until shot_differing reading1 idle || fail "the caption did not change when reading began"
wait_until shot_differing reading2 reading1 || fail "the caption did not follow the words"
echo "ok Listen: the lesson is read through the sound server, the caption follows"

click listen
stream no || fail "the tutor's stream stayed on the sound server after Stop"
wait_until shot_same stopped idle || fail "after Stop the caption is not back to its idle text"
echo "ok Stop ends the reading and its caption"

stop_host
echo "course window checks passed"
