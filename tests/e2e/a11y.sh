#!/usr/bin/env bash
# Screen readers end to end: the real viewer in Xvfb, on a D-Bus session of
# its own, read through AT-SPI (python3-pyatspi) as Orca reads it.
#   a11y.sh LORIKEET LORIKEET_CLI MAKE_GUIDE
# Exits 77, which ctest counts as skipped, when the accessibility bus cannot start.
set -euo pipefail
lorikeet=$1 cli=$2 make_guide=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/display.sh"
work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

for tool in dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "a11y: skipped: $tool is missing (dbus, at-spi2-core)"; exit 77; }
done
start_display "$work" || { echo "a11y: Xvfb did not start" >&2; exit 1; }

export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR" "$work/config/lorikeet" && chmod 700 "$XDG_RUNTIME_DIR"
guide=$work/sample.ng
"$make_guide" sample "$guide"
printf '[General]\r\nKeepAllOpen=1\r\n[MinMax]\r\nAutoZoom3=1\r\n[OpenFiles]\r\nFile001=%s\r\nTotal=1\r\n' "$guide" \
  >"$work/config/lorikeet/LKT.INI"
# The system's Python, which has pyatspi, whatever python3 comes first on the PATH.
export LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
status=0
dbus-run-session -- /usr/bin/python3 "$here/a11y.py" "$lorikeet" "$cli" "$guide" "$work" || status=$?
[ "$status" -eq 0 ] || [ "$status" -eq 77 ] || sed 's/^/viewer: /' "$work/viewer.log" >&2 || true
exit "$status"
