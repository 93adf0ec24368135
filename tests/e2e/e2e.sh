#!/usr/bin/env bash
# End to end: the real viewer in a real X server (Xvfb), driven by xdotool.
#   e2e.sh LORIKEET MAKE_GUIDE X11TOOL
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
fail() { echo "e2e: $*" >&2; [ -f "$work/viewer.log" ] && sed 's/^/viewer: /' "$work/viewer.log" >&2; exit 1; }

# A display of our own.
start_display "$work" || fail "Xvfb did not start"
pids+=($xvfb)

# A runtime folder of our own: no viewer of the user's session hears of this one.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# A settings file that reopens a guide written by the builder. A first start
# has no font file at all: the built-in fonts serve without a word.
guide=$work/guides/sample.ng
mkdir -p "$work/guides" "$work/fonts" "$work/config/lorikeet"
"$make_guide" sample "$guide"
ini=$work/config/lorikeet/LKT.INI
# Reopened guides maximised, the frame where the file says.
printf '[General]\r\nKeepAllOpen=1\r\nKeepAppSize=1\r\n[MinMax]\r\nAutoZoom3=1\r\n[Directories]\r\nFont=%s\r\n[AppSize]\r\nAreWeMax=0\r\nLeft=20\r\nTop=20\r\nRight=820\r\nBottom=620\r\n[OpenFiles]\r\nFile001=%s\r\nTotal=1\r\n' \
  "$work/fonts" "$guide" >"$ini"

# Under the sanitizers, what libdbus keeps to the end is not ours to report.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=xcb "$lorikeet" >"$work/viewer.log" 2>&1 &
viewer=$!
pids+=($viewer)

frame=""
find_frame() {
  frame=$(xdotool search --onlyvisible --name '^Lorikeet' 2>/dev/null | head -n 1 || true)
  [ -n "$frame" ] || ! kill -0 "$viewer" 2>/dev/null
}
wait_for 10 find_frame || fail "the viewer's window never appeared"
[ -n "$frame" ] || fail "the viewer ended before its window appeared"
# The saved guide is reopened once the viewer holds it.
wait_for 10 holds_open "$viewer" "$guide" || fail "the viewer did not reopen $guide"

xdotool search --onlyvisible --name '^File or Disk Error$' >/dev/null 2>&1 && fail "a first start reported an error"
xdotool windowfocus --sync "$frame" 2>/dev/null || true
for key in Down Return KP_Divide alt+F1; do
  xdotool key --window "$frame" "$key"
done
wait_for 5 "$x11tool" grab "$work/screen.ppm" || fail "the screen is blank"

# Find Text, About and Setup open from their keys and close with Escape.
for pair in "F7:Find Text" "shift+F10:About" "shift+alt+F10:Setup"; do
  key=${pair%%:*} caption=${pair#*:}
  xdotool windowfocus "$frame" 2>/dev/null || true
  xdotool key "$key"
  dialog=""
  find_dialog() { dialog=$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -n 1 || true); [ -n "$dialog" ]; }
  wait_for 5 find_dialog || fail "$key did not open $caption"
  xdotool windowfocus "$dialog" 2>/dev/null || true
  xdotool key Escape
  gone() { ! xdotool search --onlyvisible --name "^$caption\$" >/dev/null 2>&1; }
  wait_for 5 gone || fail "Escape did not close $caption"
done

"$x11tool" close "$frame"
ended() { ! kill -0 "$viewer" 2>/dev/null; }
wait_for 10 ended || fail "the viewer did not close when asked to"
wait "$viewer" || fail "the viewer exited with an error"

grep -q "^File001=$guide" "$ini" || fail "LKT.INI does not list the open guide: $(cat "$ini")"
grep -q "^KeepAllOpen=1" "$ini" || fail "LKT.INI lost its settings"
grep -q "^Left=20" "$ini" || fail "LKT.INI lost the frame's placement: $(cat "$ini")"
echo "e2e: passed"
