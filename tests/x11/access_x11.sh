#!/usr/bin/env bash
# The tutor as a keyboard and screen-reader user meets it: the real tutor,
# started through its host under Xvfb with a window manager, a session bus
# and the AT-SPI bus, driven by real keys (xdotool, no mouse) and read
# through the accessibility tree and its events (atspi_check.py): where the
# focus goes after Mic, Done and Ask Pel, the announcements, the question
# rows' states, no needless name changes, pasted text in other scripts
# drawn rather than boxed, the menus by Alt, F10 and Quit;
# then the dinner-shift and rush screens of the probe in both languages.
# The voice turn needs the private sound server that scripts/test starts.
set -euo pipefail
macos=${1:?usage: access_x11.sh MACOS_DIR SHIFT_PROBE}
probe=${2:?usage: access_x11.sh MACOS_DIR SHIFT_PROBE}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xsession.sh
source "$here/xsession.sh"
# shellcheck source=atspi_session.sh
source "$here/atspi_session.sh"

pactl info >/dev/null 2>&1 || fail "no sound server: run through scripts/test, which starts one"
start_x_session
start_atspi_session

activate() {
  local title=$1 window=
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window titled '$title'"
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  sleep 0.5
}

"$macos/pellax-quib-desktop" </dev/null >"$work/host.log" 2>&1 &
host_pid=$!
pids+=($host_pid)
activate "Pellax Tutor · Quib Training"
/usr/bin/python3 "$here/atspi_check.py" course "Pellax Tutor" "$work" || fail "the course window, read through AT-SPI"
# Quit, reached by the keyboard, ends the tutor and so its host.
for _ in $(seq 100); do kill -0 "$host_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$host_pid" 2>/dev/null && fail "Quit Pellax Tutor did not end the tutor"
status=0
wait "$host_pid" || status=$?
[ "$status" = 0 ] || fail "the host ended with status $status after Quit"
echo "ok Quit Pellax Tutor by keyboard ends the tutor and its host"

"$probe" "$work" "$macos" >"$work/probe.log" 2>&1 &
pids+=($!)
activate "Shift screen probe"
/usr/bin/python3 "$here/atspi_check.py" shift "$(basename "$probe")" "$work" || fail "the shift and rush screens, read through AT-SPI"
echo "accessibility checks passed"
