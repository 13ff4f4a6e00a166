# Sourced after xsession.sh by the accessibility checks: a private D-Bus
# session bus and the AT-SPI bus on it, with accessibility switched on as a
# screen reader switches it on, for the rest of the script. Its processes
# join pids.
start_atspi_session() {
  local address
  exec 4>"$work/dbus.address"
  dbus-daemon --session --nofork --nopidfile --print-address=4 >"$work/dbus.log" 2>&1 &
  pids+=($!)
  exec 4>&-
  wait_until [ -s "$work/dbus.address" ] || fail "the session bus did not start"
  address=$(head -n1 "$work/dbus.address")
  export DBUS_SESSION_BUS_ADDRESS=$address
  unset AT_SPI_BUS_ADDRESS
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
  pids+=($!)
  wait_until gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.a11y.Bus.GetAddress >/dev/null 2>&1 || fail "the AT-SPI bus did not start"
  # What a screen reader does when it starts: applications then expose
  # their accessibility tree.
  gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null \
    || fail "could not switch accessibility on"
}
