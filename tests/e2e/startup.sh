#!/usr/bin/env bash
# End to end: the start before any window. --help and --version print and
# exit 0 without a display; with no display at all the viewer says so in a
# sentence and exits 1; with a Wayland socket that no compositor answers it
# falls back to X11. All of it in the user's language: PSEUDO holds a
# translation that puts every text between two marks.
#   startup.sh LORIKEET PSEUDO
set -euo pipefail
lorikeet=$1 pseudo=$2
. "$(dirname "$0")/display.sh"
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  # Ended by the signal, the viewer still saves its settings into $work: wait for it.
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "startup: $*" >&2
  for log in "$work"/*.log; do [ -f "$log" ] && sed "s/^/$(basename "$log" .log): /" "$log" >&2; done
  exit 1
}
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM XDG_SESSION_TYPE
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Printed, exit 0, however the toolkit would have been asked to show itself.
for platform in "" xcb wayland; do
  for option in --help --version; do
    status=0
    QT_QPA_PLATFORM=$platform timeout 20 "$lorikeet" "$option" >"$work/out.log" 2>"$work/err.log" || status=$?
    [ "$status" -eq 0 ] || fail "$option with QT_QPA_PLATFORM='$platform' exited $status"
    [ ! -s "$work/err.log" ] || fail "$option wrote to standard error"
  done
done
"$lorikeet" --help | grep -q '^Usage: lorikeet' || fail "--help prints no usage"
"$lorikeet" --help | grep -q -- '--goto NAME' || fail "--help does not name --goto"
"$lorikeet" --version | grep -qE '^lorikeet [0-9]+\.[0-9]+' || fail "--version prints no version"

# No display: one sentence of ours, not the toolkit's abort.
status=0
timeout 20 "$lorikeet" >"$work/nodisplay.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "without a display the viewer exited $status, not 1"
grep -q 'no display' "$work/nodisplay.log" || fail "without a display nothing says so"
! grep -q 'qt.qpa\|Aborted\|platform plugin' "$work/nodisplay.log" || fail "the toolkit's abort text shows"
[ "$(wc -l <"$work/nodisplay.log")" -eq 1 ] || fail "more than one line is said without a display"

# Said in the user's language, though no display is there to translate for.
translated() {
  local said
  said=$(LORIKEET_TRANSLATIONS=$pseudo LANGUAGE=fr "$@" 2>&1) || true
  [[ $said == $'\u27e6'* ]]
}
translated "$lorikeet" --help || fail "--help is not translated"
translated "$lorikeet" || fail "the missing display is not said in the user's language"

# A Wayland socket nobody listens on, an X server beside it: the viewer shows through X11.
start_display "$work" || fail "Xvfb did not start"
pids+=($xvfb)
export WAYLAND_DISPLAY=lorikeet-no-compositor-$$ XDG_SESSION_TYPE=wayland
"$lorikeet" >"$work/viewer.log" 2>&1 &
viewer=$!
pids+=($viewer)
shown() { xdotool search --onlyvisible --name '^Lorikeet' >/dev/null 2>&1 || ! kill -0 "$viewer" 2>/dev/null; }
wait_for 15 shown || fail "the frame never appeared"
kill -0 "$viewer" 2>/dev/null || fail "the viewer ended instead of falling back to X11"
echo "startup: ok"
