# Shared by the end-to-end test, the screenshots and the benchmarks: a virtual
# X display with a real window manager, the release server on 127.0.0.1:8090,
# a recording stand-in for the browser opener, the program, and the ways a
# user reaches its windows. Source it; call x_session_start first and
# x_session_stop (or let the EXIT trap do it) at the end.
#
# Needs: Xvfb, openbox, xdotool, xclip, xwininfo, xprop, flock, timeout.
# Reads: LUMORA_E2E_PROGRAM (the program), LUMORA_E2E_SERVER (the release server),
#        LUMORA_E2E_SETTINGS (the settings header the program was built with),
#        LUMORA_E2E_CLIPBOARD_MANAGER (optional: a clipboard manager to run, as
#        desktops do; tests/support/clipboardmanager.cpp).

# shellcheck source=xdisplay.sh
source "$(dirname "${BASH_SOURCE[0]}")/xdisplay.sh"

readonly RELEASE_PORT=8090

# Titles the windows carry once they are shown.
readonly MAIN_TITLE="Lumora+Zentra直播辅助V1.55.1 正式版"
readonly GAME_TITLE="LumoraOrvalis辅助V1.3"
readonly GIFT_TITLE="购送礼物"
readonly NOTICE_TITLE="提示"

E2E_DIR=""          # scratch directory of this session
CLIPBOARD_MANAGER_PID=""
SERVER_PID=""
PROGRAM_PID=""
PROGRAM_START_MS=0
RELEASE_PORT_LOCKED=""

# e2e_setting <LUMORA_NAME>: a value the program was built with.
e2e_setting() {
  sed -n "s/^#define $1 \"\(.*\)\"\$/\1/p" "$LUMORA_E2E_SETTINGS"
}

log() { printf '%s\n' "$*" >&2; }
die() { log "error: $*"; exit 1; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

require_tools() {
  local missing=() tool
  for tool in Xvfb openbox xdotool xclip xwininfo xprop flock timeout "$@"; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
  done
  [ ${#missing[@]} -eq 0 ] || die "missing tools: ${missing[*]} (run scripts/install-deps.sh)"
}

# Ends a process we started, by its id, and waits for it.
end_process() {
  local pid="$1"
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

x_session_stop() {
  program_stop
  release_server_stop
  end_process "$CLIPBOARD_MANAGER_PID"; CLIPBOARD_MANAGER_PID=""
  end_process "$WM_PID"; WM_PID=""
  end_process "$XVFB_PID"; XVFB_PID=""
  [ -n "$E2E_DIR" ] && rm -rf "$E2E_DIR"
  E2E_DIR=""
}

# x_session_start [<width>x<height> [<monitor>...]]: starts Xvfb (on a free
# display, local connections only) with a screen of that size, split into
# those monitors (x_display_start), and openbox, and takes the lock on the
# release port so that no second session runs at once.
x_session_start() {
  require_tools
  [ -x "${LUMORA_E2E_PROGRAM:-}" ] || die "LUMORA_E2E_PROGRAM is not an executable: ${LUMORA_E2E_PROGRAM:-unset}"
  [ -x "${LUMORA_E2E_SERVER:-}" ] || die "LUMORA_E2E_SERVER is not an executable: ${LUMORA_E2E_SERVER:-unset}"
  [ -r "${LUMORA_E2E_SETTINGS:-}" ] || die "LUMORA_E2E_SETTINGS is not readable: ${LUMORA_E2E_SETTINGS:-unset}"
  E2E_DIR="$(mktemp -d "${TMPDIR:-/tmp}/lumora-e2e.XXXXXX")"
  trap x_session_stop EXIT
  trap 'exit 130' INT TERM

  # Taken once and kept until the script ends, through later sessions too.
  if [ -z "$RELEASE_PORT_LOCKED" ]; then
    exec 9>"${TMPDIR:-/tmp}/lumora-release-port-$RELEASE_PORT.lock"
    flock -w 300 9 || die "another session holds port $RELEASE_PORT"
    RELEASE_PORT_LOCKED=1
  fi

  mkdir -m 700 "$E2E_DIR/bin"
  x_display_start "$E2E_DIR" "$@" || die "the X session did not start"

  if [ -n "${LUMORA_E2E_CLIPBOARD_MANAGER:-}" ]; then
    "$LUMORA_E2E_CLIPBOARD_MANAGER" save >"$E2E_DIR/clipboard-manager.out" 2>&1 &
    CLIPBOARD_MANAGER_PID=$!
    for _ in $(seq 1 100); do
      grep -q ready "$E2E_DIR/clipboard-manager.out" 2>/dev/null && break
      sleep 0.05
    done
    grep -q ready "$E2E_DIR/clipboard-manager.out" || die "the clipboard manager did not start: $(cat "$E2E_DIR/clipboard-manager.out")"
  fi

  # The browser opener: records each address, one line each, with the number
  # of arguments it was given in front.
  OPENED_LOG="$E2E_DIR/opened.txt"
  : >"$OPENED_LOG"
  cat >"$E2E_DIR/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\t%s\n' "\$#" "\$*" >>'$OPENED_LOG'
EOF
  chmod +x "$E2E_DIR/bin/xdg-open"
}

# release_server_start <release text> [<delay ms>]: answers every request
# with that text, that long after the request came in (at once by default).
release_server_start() {
  release_server_stop
  REQUEST_LOG="$E2E_DIR/requests.txt"
  : >"$REQUEST_LOG"
  "$LUMORA_E2E_SERVER" --delay-ms "${2:-0}" "$RELEASE_PORT" "$1" "$REQUEST_LOG" >"$E2E_DIR/server.out" 2>&1 &
  SERVER_PID=$!
  for _ in $(seq 1 100); do
    grep -q listening "$E2E_DIR/server.out" 2>/dev/null && return 0
    kill -0 "$SERVER_PID" 2>/dev/null || break
    sleep 0.05
  done
  die "release server did not start: $(cat "$E2E_DIR/server.out")"
}

release_server_stop() {
  end_process "$SERVER_PID"; SERVER_PID=""
}

# Starts the program as a user would, with the stand-in opener first on PATH.
program_start() {
  : >"$OPENED_LOG"
  PROGRAM_START_MS=$(now_ms)
  PATH="$E2E_DIR/bin:$PATH" "$LUMORA_E2E_PROGRAM" >"$E2E_DIR/program.log" 2>&1 &
  PROGRAM_PID=$!
}

program_stop() {
  end_process "$PROGRAM_PID"; PROGRAM_PID=""
}

program_running() { [ -n "$PROGRAM_PID" ] && kill -0 "$PROGRAM_PID" 2>/dev/null; }

# ---- windows ---------------------------------------------------------------

# The shown top-level windows of the program, one id a line.
program_windows() {
  xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null || true
}

window_title() { xdotool getwindowname "$1" 2>/dev/null; }

# find_window <exact title>: the id of the program's shown window with that title.
find_window() {
  local id
  for id in $(program_windows); do
    [ "$(window_title "$id")" = "$1" ] && { echo "$id"; return 0; }
  done
  return 1
}

# wait_window <exact title> [seconds]: waits for the window, prints its id.
wait_window() {
  local deadline=$(( $(now_ms) + ${2:-10} * 1000 ))
  while [ "$(now_ms)" -lt "$deadline" ]; do
    find_window "$1" && return 0
    program_running || return 1
    sleep 0.1
  done
  return 1
}

# wait_gone <id> [seconds]
wait_gone() {
  local deadline=$(( $(now_ms) + ${2:-5} * 1000 ))
  while [ "$(now_ms)" -lt "$deadline" ]; do
    xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || return 0
    sleep 0.1
  done
  return 1
}

# client_geometry <id>: "x y width height" of the client area on the screen.
client_geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ {x=$NF} /Absolute upper-left Y:/ {y=$NF}
    /^  Width:/ {w=$NF} /^  Height:/ {h=$NF}
    END {print x, y, w, h}'
}

# frame_extents <id>: "left right top bottom" of the window manager's frame.
frame_extents() {
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')
  echo "${extents:-0 0 0 0}"
}

# outer_geometry <id>: "x y width height" of the window with its frame.
outer_geometry() {
  local x y w h l r t b
  read -r x y w h <<<"$(client_geometry "$1")"
  read -r l r t b <<<"$(frame_extents "$1")"
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# The frameless window of the program with the given client size.
find_frameless_window() {
  local id x y w h
  for id in $(program_windows); do
    read -r x y w h <<<"$(client_geometry "$id")"
    [ "$w $h" = "$1 $2" ] && [ "$(frame_extents "$id")" = "0 0 0 0" ] && { echo "$id"; return 0; }
  done
  return 1
}

wait_frameless_window() {
  local deadline=$(( $(now_ms) + ${3:-10} * 1000 ))
  while [ "$(now_ms)" -lt "$deadline" ]; do
    find_frameless_window "$1" "$2" && return 0
    sleep 0.1
  done
  return 1
}

# ---- input -----------------------------------------------------------------

# activate <id>: brings the window to the front, as a user's click on it does.
activate() {
  timeout 3 xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
}

# click <id> <x> <y>: a left click at a point of the window's client area.
click() {
  activate "$1"
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.3
}

# press_keys <id> <key>...: activates the window, then presses the keys.
press_keys() {
  activate "$1"; shift
  sleep 0.2
  xdotool key --clearmodifiers "$@"
  sleep 0.3
}

type_text() {
  xdotool type --delay 40 "$1"
  sleep 0.2
}

clipboard_text() {
  timeout 5 xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null
}

# wait_opened <count> [seconds]: waits until the opener has recorded that many
# addresses and prints the last record ("<argument count><TAB><address>").
wait_opened() {
  local deadline=$(( $(now_ms) + ${2:-5} * 1000 ))
  while [ "$(now_ms)" -lt "$deadline" ]; do
    [ "$(wc -l <"$OPENED_LOG")" -ge "$1" ] && { tail -n1 "$OPENED_LOG"; return 0; }
    sleep 0.1
  done
  return 1
}

# close_window <id>: what a user does with Alt+F4 (the window manager asks the
# window to close). Pressed again while the window is still there.
close_window() {
  local id="$1"
  for _ in 1 2 3; do
    press_keys "$id" alt+F4
    wait_gone "$id" 2 && return 0
  done
  return 1
}

# ---- the program's own windows -------------------------------------------------
# Points are in the client area of the main window, taken from its layout.

main_window() { find_window "$MAIN_TITLE"; }

open_game_assist_window() {   # GameAssistLabel
  click "$(main_window)" 356 229
  wait_window "$GAME_TITLE" 10
}

open_odds_window() {          # OddsLockCheck ticked, then BlindBoxLabel
  local main; main=$(main_window)
  click "$main" 210 213
  click "$main" 350 208
  wait_frameless_window 405 485 10
}

open_gift_order_window() {    # GiftLabel
  click "$(main_window)" 243 276
  wait_window "$GIFT_TITLE" 10
}

# Widens the main window to its full layout: the administrator code typed into
# the editable address box, then the second entry of the primary room list.
widen_main_window() {
  local main; main=$(main_window)
  click "$main" 20 46                  # ReadOnlyCheck off: EditableMode
  click "$main" 100 19                 # AddressBox
  xdotool key --clearmodifiers ctrl+a BackSpace
  type_text "$1"
  click "$main" 178 90                 # RoomListPrimary: its list drops down
  xdotool key --clearmodifiers Down Return
  sleep 0.5
}
