# Sourced after xsession.sh by the checks whose probe rewrites a state file
# after every change: finding the probe's window, reading the state and
# driving the controls it lists with real X input. The script sets $title
# and $state (the probe's state file); await_window sets $window.

# Waits up to ten seconds for the window titled $title, and for the file $2
# when given; shows the log $1 if the window never comes.
await_window() {
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && { [ -z "${2:-}" ] || [ -s "$2" ]; } && break
    sleep 0.1
  done
  [ -n "$window" ] || { cat "$1" >&2; fail "no window titled '$title'"; }
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  sleep 0.5
}

value() { sed -n "s/^$1 //p" "$state" 2>/dev/null | head -n1; }
# Waits up to three seconds for "$1" to read "$2".
expect() {
  for _ in $(seq 60); do
    [ "$(value "$1")" = "$2" ] && return 0
    sleep 0.05
  done
  fail "$3: $1 is '$(value "$1")', want '$2'"
}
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
double_click() {
  xdotool mousemove --window "$window" $(at "$1")
  sleep 0.1
  xdotool click --repeat 2 --delay 90 1
  settle
}
# Holds key $1 down for $2 seconds (0.7 unless given).
hold() {
  xdotool keydown "$1"
  sleep "${2:-0.7}"
  xdotool keyup "$1"
  settle
}
