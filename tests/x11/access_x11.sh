#!/usr/bin/env bash
# The tutor as a keyboard and screen-reader user meets it: the real tutor,
# started through its host under Xvfb with a window manager, a session bus
# and the AT-SPI bus, driven by real keys (xdotool, no mouse) and read
# through the accessibility tree and its events (atspi_check.py): where the
# focus goes after Mic, Done and Ask Pel, the announcements, the question
# rows' states, no needless name changes, pasted text in other scripts
# drawn rather than boxed, the menus by Alt, F10 and Quit;
# then the dinner-shift and rush screens of the probe in both languages, and
# the partner screen and its two drill screens of theirs: every control
# named, the main actions by keyboard with the focus left where the learner
# goes on, each new line or result told where the focus stays.
# The voice turn needs the private sound server that scripts/test starts.
set -euo pipefail
usage="usage: access_x11.sh MACOS_DIR SHIFT_PROBE PARTNER_PROBE DRILL_PROBE"
macos=${1:?$usage}
probe=${2:?$usage}
partner_probe=${3:?$usage}
drill_probe=${4:?$usage}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xsession.sh
source "$here/xsession.sh"
# shellcheck source=atspi_session.sh
source "$here/atspi_session.sh"

pactl info >/dev/null 2>&1 || fail "no sound server: run through scripts/test, which starts one"
start_x_session
start_atspi_session

"$macos/pellax-quib-desktop" </dev/null >"$work/host.log" 2>&1 &
host_pid=$!
pids+=($host_pid)
activate_window "Pellax Tutor · Quib Training" 0.5
/usr/bin/python3 "$here/atspi_check.py" course "Pellax Tutor" "$work" || fail "the course window, read through AT-SPI"
# Quit, reached by the keyboard, ends the tutor and so its host.
host_ended() { ! kill -0 "$host_pid" 2>/dev/null; }
wait_until host_ended || fail "Quit Pellax Tutor did not end the tutor"
status=0
wait "$host_pid" || status=$?
[ "$status" = 0 ] || fail "the host ended with status $status after Quit"
echo "ok Quit Pellax Tutor by keyboard ends the tutor and its host"

# The check listens before the shift screen first shows.
rm -f "$work/listening"
/usr/bin/python3 "$here/atspi_check.py" shift "$(basename "$probe")" "$work" &
check=$!
pids+=($check)
wait_until [ -e "$work/listening" ] || fail "the accessibility check did not start"
"$probe" "$work" "$macos" >"$work/probe.log" 2>&1 &
probe_pid=$!
pids+=($probe_pid)
activate_window "Shift screen probe" 0.5
wait "$check" || fail "the shift and rush screens, read through AT-SPI"
kill "$probe_pid" 2>/dev/null || true

# The partner screen and the two drill screens, each probe in a window of
# its own, by keyboard in both languages.
for entry in "partner:$partner_probe:Partner screen probe" "drills:$drill_probe:Drill screens probe"; do
  IFS=: read -r mode program title <<<"$entry"
  mkdir -p "$work/$mode"
  "$program" "$work/$mode" "$macos" >"$work/$mode/probe.log" 2>&1 &
  probe_pid=$!
  pids+=($probe_pid)
  activate_window "$title" 0.5
  /usr/bin/python3 "$here/atspi_check.py" "$mode" "$(basename "$program")" "$work" \
    || fail "the $mode screens, read through AT-SPI"
  kill "$probe_pid" 2>/dev/null || true
done
echo "accessibility checks passed"
