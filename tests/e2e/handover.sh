#!/usr/bin/env bash
# End to end: one viewer a desktop session. A second start hands its guide to
# the running viewer and exits 0; a socket file left by a killed viewer does
# not stop the next start.
#   handover.sh LORIKEET MAKE_GUIDE X11TOOL
set -euo pipefail
lorikeet=$1 make_guide=$2 x11tool=$3
. "$(dirname "$0")/display.sh"
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "handover: $*" >&2
  for log in "$work"/*.log; do [ -f "$log" ] && sed "s/^/$(basename "$log" .log): /" "$log" >&2; done
  exit 1
}

start_display "$work" || fail "Xvfb did not start"
pids+=($xvfb)

# A runtime folder of our own, as the session has one, and settings of our own.
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_RUNTIME_DIR" "$work/guides" "$work/fonts" "$work/config/lorikeet"
chmod 700 "$XDG_RUNTIME_DIR"
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
one=$work/guides/one.ng two=$work/guides/two.ng
"$make_guide" sample "$one"
"$make_guide" sample "$two"
"$make_guide" fonts "$work/fonts/default.ngf"
ini=$work/config/lorikeet/LKT.INI
printf '[General]\nKeepAllOpen=1\n[Directories]\nFont=%s\n' "$work/fonts" >"$ini"

frames() { xdotool search --onlyvisible --name '^Lorikeet' 2>/dev/null | wc -l || true; }
start_viewer() {  # NAME [GUIDE...]: in the background, until its frame shows
  local name=$1
  shift
  "$lorikeet" "$@" >"$work/$name.log" 2>&1 &
  viewer=$!
  pids+=($viewer)
  shown() { [ "$(frames)" -ge 1 ] || ! kill -0 "$viewer" 2>/dev/null; }
  wait_for 10 shown || fail "$name's window never appeared"
  kill -0 "$viewer" 2>/dev/null || fail "$name ended before its window appeared"
}
close_viewer() {
  "$x11tool" close "$(xdotool search --onlyvisible --name '^Lorikeet' | head -n 1)"
  wait_for 10 ended || fail "the viewer did not close when asked to"
  wait "$viewer" || fail "the viewer exited with an error"
}
ended() { ! kill -0 "$viewer" 2>/dev/null; }
hand_over() {  # GUIDE: a second start, which must hand over and exit 0
  local status=0
  timeout 30 "$lorikeet" "$1" >"$work/second.log" 2>&1 || status=$?
  [ "$status" -eq 0 ] || fail "the second start exited $status"
  # The running viewer opens it once its event loop takes the message.
  wait_for 10 holds_open "$viewer" "$1" || fail "the running viewer did not open $1"
  [ "$(frames)" -eq 1 ] || fail "$(frames) frames are shown, not one"
  kill -0 "$viewer" 2>/dev/null || fail "the running viewer ended"
}

start_viewer first
socket=$(ls "$XDG_RUNTIME_DIR"/lorikeet-*.socket 2>/dev/null | head -n 1 || true)
[ -S "$socket" ] || fail "no socket in $XDG_RUNTIME_DIR: $(ls -la "$XDG_RUNTIME_DIR")"
[ "$(stat -c %a "$socket")" = 700 ] || [ "$(stat -c %a "$socket")" = 600 ] ||
  fail "the socket is open to others: $(stat -c %a "$socket")"
hand_over "$one"
# The Guide Directory open does not keep the program alive once the frame closes.
xdotool key --window "$(xdotool search --onlyvisible --name '^Lorikeet' | head -n 1)" ctrl+shift+d
directory() { xdotool search --onlyvisible --name '^Guide Directory$' >/dev/null 2>&1; }
wait_for 5 directory || fail "Ctrl+Shift+D did not open the Guide Directory"
close_viewer
grep -q "^File001=$one" "$ini" || fail "the running viewer did not open the guide handed over: $(cat "$ini")"
[ -e "$socket" ] && fail "the socket outlived the viewer"

# Killed, it leaves its socket behind; the next start is the viewer all the same.
start_viewer killed
kill -9 "$viewer"
wait "$viewer" 2>/dev/null || true
[ -S "$socket" ] || fail "the killed viewer left no socket to test with"
no_frames() { [ "$(frames)" -eq 0 ]; }
wait_for 5 no_frames || fail "the killed viewer's frame stayed"
start_viewer after-crash
# It listens where the killed one did: the hand-over reaches it, and no second frame shows.
hand_over "$two"
close_viewer
grep -q "=$two\$" "$ini" || fail "the viewer started after a crash did not take the guide handed over: $(cat "$ini")"

# Ended by a signal, as a session's end ends it, it saves as a close does.
three=$work/guides/three.ng
"$make_guide" sample "$three"
start_viewer terminated
hand_over "$three"
kill -TERM "$viewer"
status=0
wait "$viewer" || status=$?
[ "$status" -eq 0 ] || fail "SIGTERM ended the viewer with $status"
grep -q "=$three\$" "$ini" || fail "the viewer ended by SIGTERM did not save the guide it had open: $(cat "$ini")"
[ -e "$socket" ] && fail "the socket outlived the viewer ended by SIGTERM"
echo "handover: passed"
