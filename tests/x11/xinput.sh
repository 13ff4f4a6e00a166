# Sourced after xsession.sh by the checks whose probe rewrites a state file
# after every change: finding the probe's window, reading the state and
# driving the controls it lists with real X input. The script sets $title
# and $state (the probe's state file); await_window sets $window.
x11_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Waits for the window titled $title, and for the file $2 when given; shows
# the log $1 if the window never comes.
window_and_state() { find_window "$title" && { [ -z "${1:-}" ] || [ -s "$1" ]; }; }
await_window() {
  window=
  wait_until window_and_state "${2:-}" || { cat "$1" >&2; fail "no window titled '$title'"; }
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  wait_until is_active || fail "the window titled '$title' never became the active window"
  sleep 0.5
}

value() { sed -n "s/^$1 //p" "$state" 2>/dev/null | head -n1; }
reads() { [ "$(value "$1")" = "$2" ]; }
# Waits for "$1" to read "$2".
expect() { wait_until reads "$1" "$2" || fail "$3: $1 is '$(value "$1")', want '$2'"; }
# Lets the probe write the state of the last input.
settle() { sleep 0.4; }
at() {
  local point
  point=$(value "at $1")
  [ -n "$point" ] || fail "no control $1 on the screen"
  echo "$point"
}
# Clicks control $1 with button $2 (1 unless given).
click() {
  xdotool mousemove --window "$window" $(at "$1")
  sleep 0.1
  xdotool click "${2:-1}"
  settle
}
# A double click on control $1 that holds however slowly its events reach
# the program: both clicks are stamped by the server in one go (xclicks.py),
# and the program is stopped meanwhile for longer than a double-click
# interval (400 ms), so that it reads them late, as a busy machine has it.
double_click() {
  local point pid
  point=$(at "$1")
  pid=$(xdotool getwindowpid "$window")
  kill -STOP "$pid"
  "$x11_dir/xclicks.py" "$window" $point 2 || { kill -CONT "$pid"; fail "could not double-click $1"; }
  sleep 1
  kill -CONT "$pid"
  settle
}
# Holds key $1 down for $2 seconds (0.7 unless given).
hold() {
  xdotool keydown "$1"
  sleep "${2:-0.7}"
  xdotool keyup "$1"
  settle
}
