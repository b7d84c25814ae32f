#!/usr/bin/env bash
# inxsession.sh <command> [arguments...]
# Runs a command on a virtual X display of its own (1280 x 800, as the
# end-to-end test uses) under the openbox window manager, with Qt on xcb, and
# takes both down afterwards. The command's exit code is the script's.
set -uo pipefail

readonly SCREEN="1280x800x24"
for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null 2>&1 || { echo "missing tool: $tool (run scripts/install-deps.sh)" >&2; exit 1; }
done

dir="$(mktemp -d "${TMPDIR:-/tmp}/lumora-xsession.XXXXXX")"
xvfb_pid=""
wm_pid=""
stop() {
  local pid
  for pid in $wm_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$dir"
}
trap stop EXIT
trap 'exit 130' INT TERM

Xvfb -displayfd 3 -screen 0 "$SCREEN" -nolisten tcp -noreset 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
[ -s "$dir/display" ] || { echo "Xvfb did not start: $(cat "$dir/xvfb.log")" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$dir/display")"

mkdir -m 700 "$dir/runtime"
export XDG_RUNTIME_DIR="$dir/runtime"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

openbox --sm-disable >"$dir/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
  || { echo "openbox did not start: $(cat "$dir/openbox.log")" >&2; exit 1; }

"$@"
