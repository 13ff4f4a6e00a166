#!/usr/bin/env bash
# The real tutor, started through its host under Xvfb with a window manager,
# on a screen of SIZE pixels at QT_SCALE_FACTOR SCALE, as a learner with a
# small or scaled screen has it. The window's frame lies inside the screen;
# with "natural" the content is 960 x 710, else it is what the screen holds.
# On lesson 1 "Course home", "Mic" and "Ask Pel" lie inside the screen, and
# real clicks there work: Ask Pel shows the answer, Course home goes back.
# The probe lays the same window out at the real window's size and says
# where the controls are.
set -euo pipefail
macos=${1:?usage: window_fit_x11.sh MACOS_DIR PROBE SIZE SCALE natural|fitted}
probe=${2:?usage: window_fit_x11.sh MACOS_DIR PROBE SIZE SCALE natural|fitted}
size=${3:?usage: window_fit_x11.sh MACOS_DIR PROBE SIZE SCALE natural|fitted}
scale=${4:?usage: window_fit_x11.sh MACOS_DIR PROBE SIZE SCALE natural|fitted}
expect=${5:?usage: window_fit_x11.sh MACOS_DIR PROBE SIZE SCALE natural|fitted}
title="Pellax Tutor · Quib Training"
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
screen_w=${size%x*}
screen_h=${size#*x}
where="$size at scale $scale"

start_x_session "$size"
export QT_SCALE_FACTOR=$scale
"$macos/pellax-quib-desktop" </dev/null >"$work/host.log" 2>&1 &
host_pid=$!
pids+=($host_pid)
# Time for the window to be framed and, where it must, fitted again.
activate_window "$title" 1.5

info() { xwininfo -id "$window" | sed -n "s/^ *$1: *\([-0-9]*\).*/\1/p"; }
inside() { # x y w h
  [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ $(($1 + $3)) -le "$screen_w" ] && [ $(($2 + $4)) -le "$screen_h" ]
}
# Reads the window's place and frame; true once the framed window lies
# inside the screen (a slow machine fits it late).
framed_inside() {
  win_x=$(info "Absolute upper-left X")
  win_y=$(info "Absolute upper-left Y")
  win_w=$(info Width)
  win_h=$(info Height)
  read -r left right top bottom < <(xprop -id "$window" -notype _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  [ -n "$bottom" ] && inside $((win_x - left)) $((win_y - top)) $((win_w + left + right)) $((win_h + top + bottom))
}
wait_until framed_inside || [ -n "$bottom" ] || fail "the window manager gave the window no frame extents"
framed_inside ||
  fail "$where: the framed window $((win_w + left + right))x$((win_h + top + bottom))+$((win_x - left))+$((win_y - top)) leaves the screen"
echo "ok $where: the window ${win_w}x${win_h} and its frame lie inside the screen"

"$probe" "$work" "$macos" "$win_w" "$win_h" >"$work/probe.log" 2>&1 || { cat "$work/probe.log" >&2; fail "the probe did not lay out the window"; }
point() { sed -n "s/^$1 //p" "$work/points"; }
menus=$(point menus)
if [ "$expect" = natural ]; then
  [ "$win_w" -eq 960 ] && [ "$win_h" -eq $((710 + menus)) ] ||
    fail "$where: the window is ${win_w}x${win_h}, want 960 x 710 of content and the menu bar of $menus"
  echo "ok $where: 960 x 710 of content"
fi

click() {
  xdotool mousemove --window "$window" $(point "$1")
  sleep 0.1
  xdotool click 1
  sleep 0.5
}
# A part of the window as it is on the screen.
shot() { # name rect
  local x y w h
  read -r x y w h < <(point "rect $2")
  import -window root -crop "${w}x${h}+$((win_x + x))+$((win_y + y))" +repage "$work/$1.png"
}
same() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true)" = 0 ]; }
# Takes part $3 as picture $1: is it the same as $2 / does it differ.
shot_same() { shot "$1" "$3" && same "$1" "$2"; }
shot_differing() { shot "$1" "$3" && ! same "$1" "$2"; }

shot welcome-header home
click start
for name in home mic ask; do
  read -r x y w h < <(point "rect $name")
  inside $((win_x + x)) $((win_y + y)) "$w" "$h" ||
    fail "$where: $name at ${w}x${h}+$((win_x + x))+$((win_y + y)) is not on the screen"
done
echo "ok $where: Course home, Mic and Ask Pel of lesson 1 lie inside the screen"

wait_until shot_differing lesson-header welcome-header home || fail "$where: Start did not open the lesson"
shot lesson scroll
click input
xdotool type --delay 20 "where do I find agents"
click ask
wait_until shot_differing answer lesson scroll || fail "$where: Ask Pel did not show an answer"
click home
wait_until shot_same home-header welcome-header home || fail "$where: Course home did not lead back to the welcome page"
echo "ok $where: Ask Pel and Course home answer real clicks"

stop_host
echo "window fit checks passed"
