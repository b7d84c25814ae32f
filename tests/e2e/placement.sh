#!/usr/bin/env bash
# End-to-end: where the four windows open on small screens, under a desktop
# panel and on two monitors. The program runs on a virtual X display under
# openbox; each window's frame is read back from the X server (xwininfo and
# _NET_FRAME_EXTENTS) and compared with where it belongs: its title bar
# inside the available area (the screen less its panels, as the window
# manager publishes it in _NET_WORKAREA), and otherwise where it is laid out.
#
#   placement.sh [scenario...]      runs the named scenarios, or all of them:
#
#   small-800x480      the gift-order window, 1160 x 585, starts at the
#                      screen's top-left corner; the odds window at its top
#   top-panel-1024x600 a dock reserving the top 32 rows: no title bar under it
#   small-640x480      the main window's left edge on the screen's
#   wide-1920x1080     every window exactly where it is laid out
#   two-monitors       1280 x 800 and 1024 x 768 side by side, the main window
#                      moved to the second one and the pointer left on the
#                      first: the update prompt opens centred on the second
#                      monitor, and so do the side windows
#
# Reads what lib.sh reads, and LUMORA_E2E_DOCK_PANEL (tests/support/dockpanel.cpp).
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=lib.sh
source "$here/lib.sh"

readonly SCENARIOS=(small-800x480 top-panel-1024x600 small-640x480 wide-1920x1080 two-monitors)

DOCK_PID=""
failures=()

fail() { log "  FAIL: $*"; return 1; }

# ---- what the X server says --------------------------------------------------

# work_area: "x y width height" of the desktop's available area.
work_area() {
  xprop -root _NET_WORKAREA | sed -n 's/.*= *//p' | tr -d ',' | awk '{print $1, $2, $3, $4}'
}

# monitor_area <x> <y> <width> <height>: that monitor's part of the work area.
monitor_area() {
  local ax ay aw ah
  read -r ax ay aw ah <<<"$(work_area)"
  awk -v mx="$1" -v my="$2" -v mw="$3" -v mh="$4" -v ax="$ax" -v ay="$ay" -v aw="$aw" -v ah="$ah" 'BEGIN {
    l = mx > ax ? mx : ax; t = my > ay ? my : ay
    r = mx + mw < ax + aw ? mx + mw : ax + aw; b = my + mh < ay + ah ? my + mh : ay + ah
    print l, t, r - l, b - t }'
}

# settled_frame <id>: "x y width height top" of the window's frame, once it
# has stayed the same for 0.4 s (up to 4 s); top is the title bar's height.
settled_frame() {
  local now last="" t
  for _ in $(seq 1 10); do
    read -r _ _ t _ <<<"$(frame_extents "$1")"
    now="$(outer_geometry "$1") $t"
    [ "$now" = "$last" ] && break
    last=$now
    sleep 0.4
  done
  echo "$now"
}

# check_window <what> <id> <expected x,y> <area x> <area y> <area width> <area height>:
# the frame's top-left corner is the expected one, and the title bar lies
# inside the area (all of it, or from the area's left edge on when the
# window is wider than the area; at least the top-left corner when the
# window has no title bar).
check_window() {
  local what=$1 id=$2 expected=$3 ax=$4 ay=$5 aw=$6 ah=$7 x y w h t
  read -r x y w h t <<<"$(settled_frame "$id")"
  log "  $what: frame ${w}x${h} at $x,$y, title bar $t px high; available area ${aw}x${ah} at $ax,$ay"
  if [ "$w" -le "$aw" ]; then
    [ "$x" -ge "$ax" ] && [ $((x + w)) -le $((ax + aw)) ] || fail "$what: title bar outside the area across" || return 1
  else
    [ "$x" -eq "$ax" ] || fail "$what: wider than the area, yet not at its left edge" || return 1
  fi
  [ "$y" -ge "$ay" ] && [ $((y + (t > 0 ? t : 1))) -le $((ay + ah)) ] \
    || fail "$what: title bar outside the area up or down" || return 1
  [ "$x,$y" = "$expected" ] || fail "$what: frame at $x,$y, expected $expected"
}

# ---- the program's windows ---------------------------------------------------

# check_all <area x> <area y> <area width> <area height> <main> <game> <odds> <gift>:
# opens the three side windows one after the other and checks each window,
# the main window first, against its expected frame corner.
check_all() {
  local area=("$1" "$2" "$3" "$4") id ok=0
  shift 4
  id=$(wait_window "$MAIN_TITLE" 20) || fail "no main window" || return 1
  check_window "main window" "$id" "$1" "${area[@]}" || ok=1
  id=$(open_game_assist_window) || fail "the game-assist window did not open" || return 1
  check_window "game-assist window" "$id" "$2" "${area[@]}" || ok=1
  id=$(open_odds_window) || fail "the odds window did not open" || return 1
  check_window "odds window" "$id" "$3" "${area[@]}" || ok=1
  id=$(open_gift_order_window) || fail "the gift-order window did not open" || return 1
  check_window "gift-order window" "$id" "$4" "${area[@]}" || ok=1
  return $ok
}

dock_start() {
  "$LUMORA_E2E_DOCK_PANEL" "$@" >"$E2E_DIR/dock.out" 2>&1 &
  DOCK_PID=$!
  for _ in $(seq 1 50); do
    grep -q ready "$E2E_DIR/dock.out" 2>/dev/null && return 0
    sleep 0.1
  done
  die "the dock panel did not start: $(cat "$E2E_DIR/dock.out")"
}

# session <screen> [<monitor>...]: a fresh X session, the release server
# publishing the running release.
session() {
  end_process "$DOCK_PID"; DOCK_PID=""
  x_session_stop
  x_session_start "$@"
  release_server_start "${RELEASE:-V1.55}"
}

# ---- scenarios ---------------------------------------------------------------
# Expected frame corners: main window, game-assist, odds, gift-order.

scenario_small-800x480() {
  session 800x480
  program_start
  check_all 0 0 800 480 52,59 55,160 197,0 0,0
}

scenario_top-panel-1024x600() {
  session 1024x600
  dock_start top 32
  local area
  for _ in $(seq 1 50); do
    area=$(work_area); [ "$area" = "0 32 1024 568" ] && break; sleep 0.1
  done
  [ "$area" = "0 32 1024 568" ] || fail "the window manager keeps \"$area\" available, expected 0 32 1024 568" || return 1
  program_start
  check_all 0 32 1024 568 164,119 167,220 309,57 0,32
}

scenario_small-640x480() {
  session 640x480
  program_start
  check_all 0 0 640 480 0,59 0,160 117,0 0,0
}

scenario_wide-1920x1080() {
  session 1920x1080
  program_start
  check_all 0 0 1920 1080 612,359 615,460 757,297 380,247
}

scenario_two-monitors() {
  RELEASE=V1.56 session 2304x800 1280x800+0+0 1024x768+1280+0
  program_start
  local main moved prompt x y w h cx cy area
  main=$(wait_window "$MAIN_TITLE" 20) || fail "no main window" || return 1
  # The user drags it to the second monitor and leaves the pointer on the first.
  xdotool windowmove --sync "$main" 1400 200
  xdotool mousemove --sync 300 300
  read -r x y w h _ <<<"$(settled_frame "$main")"
  moved="$x,$y"
  log "  main window moved: frame ${w}x${h} at $x,$y; pointer at 300,300"
  [ "$x" -ge 1280 ] || fail "the main window did not move to the second monitor" || return 1

  prompt=$(wait_window "版本更新V1.56" 10) || fail "no update prompt within 10 s of start" || return 1
  read -r area <<<"$(monitor_area 1280 0 1024 768)"
  read -r x y w h _ <<<"$(settled_frame "$prompt")"
  cx=$((x + w / 2)) cy=$((y + h / 2))
  log "  update prompt: frame ${w}x${h} at $x,$y, its centre at $cx,$cy"
  local ok=0
  [ "$x" -ge 1280 ] && [ $((x + w)) -le 2304 ] && [ "$y" -ge 0 ] && [ $((y + h)) -le 768 ] \
    || fail "the prompt does not lie on the second monitor" || ok=1
  [ $((cx - (1280 + 512))) -ge -2 ] && [ $((cx - (1280 + 512))) -le 2 ] && [ $((cy - 384)) -ge -2 ] && [ $((cy - 384)) -le 2 ] \
    || fail "the prompt is not centred on the second monitor (centre 1792,384)" || ok=1
  press_keys "$prompt" Escape
  wait_gone "$prompt" || fail "the prompt did not close" || return 1

  # shellcheck disable=SC2086
  check_all $area "$moved" 1447,304 1589,141 1280,91 || ok=1
  return $ok
}

# ---- driver ------------------------------------------------------------------

wanted=("$@")
[ ${#wanted[@]} -gt 0 ] || wanted=("${SCENARIOS[@]}")
for scenario in "${wanted[@]}"; do
  declare -F "scenario_$scenario" >/dev/null || die "unknown scenario: $scenario (scenarios: ${SCENARIOS[*]})"
done
require_tools xrandr
[ -x "${LUMORA_E2E_DOCK_PANEL:-}" ] || die "LUMORA_E2E_DOCK_PANEL is not an executable: ${LUMORA_E2E_DOCK_PANEL:-unset}"
trap 'end_process "$DOCK_PID"; x_session_stop' EXIT

for scenario in "${wanted[@]}"; do
  log "=== $scenario"
  started=$(now_ms)
  if "scenario_$scenario"; then log "  ok ($(( $(now_ms) - started )) ms)"; else failures+=("$scenario"); fi
  program_stop
  [ -s "$E2E_DIR/program.log" ] && { log "program output:"; sed 's/^/  | /' "$E2E_DIR/program.log" >&2; }
done

if [ ${#failures[@]} -gt 0 ]; then
  log "FAILED scenarios: ${failures[*]}"
  exit 1
fi
log "all scenarios passed"
