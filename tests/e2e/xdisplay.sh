# Sourced by lib.sh and inxsession.sh: a virtual X display of its own under a
# real window manager.

# The screen's size; x_display_start may be given another.
SCREEN_WIDTH=1280
SCREEN_HEIGHT=800

XVFB_PID=""
WM_PID=""

# x_display_start <dir> [<width>x<height> [<monitor>...]]: starts Xvfb (on a
# free display, local connections only) with a screen of that size (1280x800
# by default) and openbox, with Qt on xcb; their logs and the runtime folder
# go into <dir>. Each <monitor>, given as <width>x<height>+<x>+<y>, becomes
# a monitor of its own (RandR), the first one the primary, before the window
# manager starts. Sets DISPLAY, SCREEN_WIDTH, SCREEN_HEIGHT, XVFB_PID and
# WM_PID. Says why on stderr and returns 1 when something does not start.
x_display_start() {
  local dir="$1" size="${2:-1280x800}"
  shift $(( $# < 2 ? $# : 2 ))
  SCREEN_WIDTH=${size%x*}
  SCREEN_HEIGHT=${size#*x}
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

  [ $# -eq 0 ] || x_split_monitors "$@" || return 1

  openbox --sm-disable >"$dir/openbox.log" 2>&1 &
  WM_PID=$!
  for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  echo "openbox did not start: $(cat "$dir/openbox.log")" >&2
  return 1
}

# x_split_monitors <monitor>...: the screen split into RandR monitors, each
# <width>x<height>+<x>+<y> (96 dpi); the first one holds the screen's output
# and is the primary.
x_split_monitors() {
  local i=0 monitor w h x y output
  for monitor in "$@"; do
    [[ "$monitor" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] \
      || { echo "not a monitor: $monitor (expected <width>x<height>+<x>+<y>)" >&2; return 1; }
    w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]} x=${BASH_REMATCH[3]} y=${BASH_REMATCH[4]}
    output=none
    [ "$i" -eq 0 ] && output=$(xrandr --listmonitors | awk 'NR == 2 {print $NF}')
    xrandr --setmonitor "monitor-$i" "$w/$((w * 254 / 960))x$h/$((h * 254 / 960))+$x+$y" "$output" >/dev/null \
      || { echo "xrandr could not set up monitor $monitor" >&2; return 1; }
    i=$((i + 1))
  done
  [ "$(xrandr --listmonitors | awk 'NR == 1 {print $2}')" = "$#" ] \
    || { echo "xrandr lists other monitors than $*: $(xrandr --listmonitors)" >&2; return 1; }
}
