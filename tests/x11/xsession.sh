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

# Waits up to ten seconds for a visible window titled exactly $1, sets
# window to it, activates it and lets it settle for $2 seconds (0.3).
activate_window() {
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window titled '$1'"
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  sleep "${2:-0.3}"
}

# Its screen is $1 pixels (1280x1024).
start_x_session() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  exec 3>&-
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  sleep 0.5
}

# Ends the host started as $host_pid with SIGTERM; it must end with status 0.
stop_host() {
  kill -TERM "$host_pid"
  local status=0
  wait "$host_pid" || status=$?
  [ "$status" = 0 ] || fail "the host ended with status $status"
}
