#!/usr/bin/env bash
# End-to-end test: the built program on a virtual X display under openbox,
# driven with real X input, watched from outside through the window list, the
# clipboard, a recording browser opener and a release server on 127.0.0.1:8090.
#
#   e2e.sh [step...]      runs the named steps, or all of them in this order:
#
# First run, the server publishing the running release "V1.55":
#   main-window    title, outer size 420 x 362, placed as if centred at 696 x 362
#   no-prompt      the release text is fetched; no update prompt within 8 s
#   room-pick      a room picked from RoomListPrimary, EnterRoomButton: its address opens
#   copy-address   CopyAddressLabel: the address on the clipboard and the notice "提示"
#   room-number    room-number mode, "123" typed, Enter: HomeUrl + "123" opens
#   game-assist    the game-assist window opens; each chat-word button copies its word
#   odds           the lock ticked, the odds window opens from its label
#   gift-order     the gift-order window opens
#   close-all      closing the main window with all side windows open: exit code 0
# Second run, the server publishing "V1.56":
#   newer-release  the update prompt "版本更新V1.56" appears 5 to 8 s after start
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=lib.sh
source "$here/lib.sh"

readonly FIRST_RUN=(main-window no-prompt room-pick copy-address room-number game-assist odds gift-order close-all)
readonly SECOND_RUN=(newer-release)

HOME_URL=""
ROOM_URL=""
failures=()

fail() { log "  FAIL: $*"; return 1; }

# ---- steps of the first run ----------------------------------------------------

step_main-window() {
  local main x y w h
  main=$(wait_window "$MAIN_TITLE" 20) || fail "no window titled \"$MAIN_TITLE\"" || return 1
  read -r x y w h <<<"$(outer_geometry "$main")"
  log "  outer geometry: ${w}x${h} at $x,$y"
  [ "$w $h" = "420 362" ] || fail "outer size ${w}x${h}, expected 420x362" || return 1
  [ "$x" -eq $(( (SCREEN_WIDTH - 696) / 2 )) ] || fail "left edge $x, expected $(( (SCREEN_WIDTH - 696) / 2 ))" || return 1
  [ "$y" -eq $(( (SCREEN_HEIGHT - 362) / 2 )) ] || fail "top edge $y, expected $(( (SCREEN_HEIGHT - 362) / 2 ))"
}

step_no-prompt() {
  wait_window "$MAIN_TITLE" 20 >/dev/null || fail "no main window" || return 1
  local deadline=$(( PROGRAM_START_MS + 8500 )) id
  while [ "$(now_ms)" -lt "$deadline" ]; do
    for id in $(program_windows); do
      case "$(window_title "$id")" in 版本更新*) fail "update prompt \"$(window_title "$id")\" shown"; return 1 ;; esac
    done
    sleep 0.2
  done
  [ "$(grep -c '^GET /softab/' "$REQUEST_LOG")" -eq 1 ] \
    || fail "the release server got $(grep -c '^GET ' "$REQUEST_LOG") GETs, expected one GET /softab/...: $(cat "$REQUEST_LOG")"
}

step_room-pick() {
  local main record before
  main=$(main_window) || fail "no main window" || return 1
  click "$main" 178 90                       # RoomListPrimary drops down
  xdotool key --clearmodifiers Down Down Return   # the first room entry
  sleep 0.5
  before=$(wc -l <"$OPENED_LOG")
  click "$main" 238 51                       # EnterRoomButton
  record=$(wait_opened $((before + 1))) || fail "nothing was opened" || return 1
  log "  opened: ${record#*$'\t'}"
  [[ "$record" =~ ^1$'\t'"$HOME_URL"[0-9]+$ ]] || fail "opened \"$record\", expected one argument $HOME_URL<room number>" || return 1
  ROOM_URL="${record#*$'\t'}"
}

step_copy-address() {
  local main notice text expected="${ROOM_URL:-$HOME_URL}"
  main=$(main_window) || fail "no main window" || return 1
  click "$main" 244 18                       # CopyAddressLabel
  notice=$(wait_window "$NOTICE_TITLE" 5) || fail "no window titled \"$NOTICE_TITLE\"" || return 1
  text=$(clipboard_text)
  press_keys "$notice" Return
  wait_gone "$notice" || fail "the notice did not close" || return 1
  [ "$text" = "$expected" ] || fail "clipboard holds \"$text\", expected \"$expected\""
}

step_room-number() {
  local main record before
  main=$(main_window) || fail "no main window" || return 1
  click "$main" 119 46                       # RoomNumberCheck
  click "$main" 100 19                       # AddressBox: the hint goes
  type_text 123
  before=$(wc -l <"$OPENED_LOG")
  xdotool key --clearmodifiers Return
  record=$(wait_opened $((before + 1))) || fail "nothing was opened" || return 1
  [ "$record" = $'1\t'"${HOME_URL}123" ] || fail "opened \"$record\", expected ${HOME_URL}123" || return 1
  click "$main" 119 46                       # back to read-only mode
}

step_game-assist() {
  local game word x text
  game=$(find_window "$GAME_TITLE" || open_game_assist_window) || fail "no window titled \"$GAME_TITLE\"" || return 1
  # The chat-word buttons, their centres in the window's client area.
  for word_x in 666:331 射击:404 治疗:477 闪电术:549; do
    word=${word_x%%:*}; x=${word_x##*:}
    click "$game" "$x" 50
    text=$(clipboard_text)
    [ "$text" = "$word" ] || fail "after the button \"$word\" the clipboard holds \"$text\"" || return 1
  done
}

step_odds() {
  find_frameless_window 405 485 >/dev/null || open_odds_window >/dev/null \
    || fail "no frameless 405 x 485 window after ticking the lock and pressing its label"
}

step_gift-order() {
  find_window "$GIFT_TITLE" >/dev/null || open_gift_order_window >/dev/null \
    || fail "no window titled \"$GIFT_TITLE\""
}

step_close-all() {
  local main code
  main=$(main_window) || fail "no main window" || return 1
  find_window "$GAME_TITLE" >/dev/null || open_game_assist_window >/dev/null || fail "the game-assist window is not open" || return 1
  find_frameless_window 405 485 >/dev/null || open_odds_window >/dev/null || fail "the odds window is not open" || return 1
  find_window "$GIFT_TITLE" >/dev/null || open_gift_order_window >/dev/null || fail "the gift-order window is not open" || return 1
  close_window "$main" || fail "the main window did not close" || return 1
  for _ in $(seq 1 50); do program_running || break; sleep 0.1; done
  program_running && { fail "the program still runs after its main window closed"; return 1; }
  wait "$PROGRAM_PID"; code=$?
  PROGRAM_PID=""
  [ "$code" -eq 0 ] || fail "exit code $code, expected 0"
}

# ---- the second run --------------------------------------------------------------

step_newer-release() {
  local prompt elapsed opened
  prompt=$(wait_window "版本更新V1.56" 10) || fail "no window titled \"版本更新V1.56\" within 10 s of start" || return 1
  elapsed=$(( $(now_ms) - PROGRAM_START_MS ))
  log "  the prompt came ${elapsed} ms after start"
  opened=$(wc -l <"$OPENED_LOG")
  press_keys "$prompt" Escape                # No
  wait_gone "$prompt" || fail "the prompt did not close" || return 1
  [ "$(wc -l <"$OPENED_LOG")" -eq "$opened" ] || fail "No opened a page: $(tail -n1 "$OPENED_LOG")" || return 1
  [ "$elapsed" -ge 5000 ] && [ "$elapsed" -le 8000 ] || fail "the prompt came after ${elapsed} ms, expected 5000 to 8000"
}

# ---- driver --------------------------------------------------------------------------

selected() {
  local step="$1" s
  [ ${#wanted[@]} -eq 0 ] && return 0
  for s in "${wanted[@]}"; do [ "$s" = "$step" ] && return 0; done
  return 1
}

run_step() {
  log "--- $1"
  if "step_$1"; then log "  ok"; else failures+=("$1"); fi
}

# run_program <release text> <step>...: one start of the program.
run_program() {
  local release="$1" step any=0; shift
  for step in "$@"; do selected "$step" && any=1; done
  [ "$any" -eq 1 ] || return 0
  log "=== program started, the release server publishing \"$release\""
  release_server_start "$release"
  program_start
  for step in "$@"; do
    selected "$step" || continue
    if ! program_running && [ "$step" != close-all ]; then
      log "--- $step"; log "  FAIL: the program is not running"; failures+=("$step"); continue
    fi
    run_step "$step"
  done
  program_stop
  release_server_stop
  [ -s "$E2E_DIR/program.log" ] && { log "program output:"; sed 's/^/  | /' "$E2E_DIR/program.log" >&2; }
  return 0
}

wanted=("$@")
for step in "${wanted[@]}"; do
  declare -F "step_$step" >/dev/null || die "unknown step: $step (steps: ${FIRST_RUN[*]} ${SECOND_RUN[*]})"
done

x_session_start
HOME_URL="https://$(e2e_setting LUMORA_WEB_HOST)/"
run_program V1.55 "${FIRST_RUN[@]}"
run_program V1.56 "${SECOND_RUN[@]}"

if [ ${#failures[@]} -gt 0 ]; then
  log "FAILED steps: ${failures[*]}"
  exit 1
fi
log "all steps passed"
