# Sourced by the end-to-end scripts: a display of their own and nothing of the
# caller's. start_display WORK starts Xvfb at a free number away from :0 (a
# machine's own display), waits until it answers and exports DISPLAY; the
# caller kills "$xvfb" at the end.

# No display, Wayland socket or X authority of the environment reaches the viewer.
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY

start_display() {
  local work=$1 number tries
  for tries in $(seq 20); do
    number=$((100 + RANDOM % 900))
    : >"$work/display"
    # With a number given, -displayfd only says when the server is ready.
    Xvfb ":$number" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    while kill -0 "$xvfb" 2>/dev/null && [ ! -s "$work/display" ]; do sleep 0.05; done
    if [ -s "$work/display" ]; then
      export DISPLAY=":$number"
      xdotool getmouselocation >/dev/null 2>&1 && return 0
      kill "$xvfb" 2>/dev/null || true
    fi
    wait "$xvfb" 2>/dev/null || true  # that number was taken: another one
  done
  echo "no Xvfb display could be started: $(cat "$work/xvfb.log")" >&2
  return 1
}

# wait_for SECONDS COMMAND...: until COMMAND succeeds; false when the time is up.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# holds_open PID FILE: whether process PID has FILE open.
holds_open() {
  local fd
  for fd in /proc/"$1"/fd/*; do
    [ "$(readlink "$fd" 2>/dev/null)" = "$2" ] && return 0
  done
  return 1
}
