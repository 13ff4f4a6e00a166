# Sourced by the X11 checks: a private Xvfb with openbox as window manager
# for the rest of the script, a scratch folder $work, fail(), and clean-up of
# every process added to pids on exit.
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# A busy machine is slow: every wait here is for a condition, and none gives
# up sooner than a minute after it began.
wait_seconds=60

# Runs the command until it succeeds, every 50 ms, for up to $wait_seconds;
# fails if it never does.
wait_until() {
  local end=$((${EPOCHREALTIME/./} + wait_seconds * 1000000))
  until "$@"; do
    [ "${EPOCHREALTIME/./}" -lt "$end" ] || return 1
    sleep 0.05
  done
}

# Sets window to the first visible window titled exactly $1.
find_window() {
  window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
  [ -n "$window" ]
}
is_active() { [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$window" ]; }

# Waits for a visible window titled exactly $1, sets window to it, activates
# it, waits for it to be the active window and lets it settle for $2 seconds
# (0.3).
activate_window() {
  window=
  wait_until find_window "$1" || fail "no window titled '$1'"
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  wait_until is_active || fail "the window titled '$1' never became the active window"
  sleep "${2:-0.3}"
}

# Whether the program of $window shows a menu (a popup of the menu bar or a
# context menu): a window of its own that the window manager leaves alone
# (Qt names only a menu's first window a popup menu).
menu_shown() {
  local pid w
  pid=$(xdotool getwindowpid "$window" 2>/dev/null) || return 1
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    [ "$w" != "$window" ] && xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && return 0
  done
  return 1
}
# Waits for a menu of $window's program to show; fails naming $1 if none does.
await_menu() { wait_until menu_shown || fail "$1: no menu opened"; }

# Its screen is $1 pixels (1280x1024).
start_x_session() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  exec 3>&-
  wait_until [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  # Managing the screen once it names itself on the root window.
  wait_until wm_running || { cat "$work/openbox.log" >&2; fail "openbox did not start"; }
}
wm_running() { xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Ends the host started as $host_pid with SIGTERM; it must end with status 0.
stop_host() {
  kill -TERM "$host_pid"
  local status=0
  wait "$host_pid" || status=$?
  [ "$status" = 0 ] || fail "the host ended with status $status"
}
