# Sourced by lib.sh and inxsession.sh: a virtual X display of its own under a
# real window manager.

readonly SCREEN_WIDTH=1280
readonly SCREEN_HEIGHT=800

XVFB_PID=""
WM_PID=""

# x_display_start <dir>: starts Xvfb (on a free display, local connections
# only) and openbox, with Qt on xcb; their logs and the runtime folder go into
# <dir>. Sets DISPLAY, XVFB_PID and WM_PID. Says why on stderr and returns 1
# when either does not start.
x_display_start() {
  local dir="$1"
  mkdir -m 700 "$dir/runtime"
  export XDG_RUNTIME_DIR="$dir/runtime"
  export QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY

  Xvfb -displayfd 3 -screen 0 "${SCREEN_WIDTH}x${SCREEN_HEIGHT}x24" -nolisten tcp -noreset \
    3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 1 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
  [ -s "$dir/display" ] || { echo "Xvfb did not start: $(cat "$dir/xvfb.log")" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$dir/display")"

  openbox --sm-disable >"$dir/openbox.log" 2>&1 &
  WM_PID=$!
  for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  echo "openbox did not start: $(cat "$dir/openbox.log")" >&2
  return 1
}
