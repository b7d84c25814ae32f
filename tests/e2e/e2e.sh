#!/usr/bin/env bash
# End-to-end test: the built program on a virtual X display under openbox,
# driven with real X input, watched from outside through the window list, the
# clipboard, a recording browser opener and a release server on 127.0.0.1:8090,
# with a clipboard manager running as on a desktop.
#
#   e2e.sh [step...]      runs the named steps, or all of them in this order:
#
# First run, the server publishing the running release "V1.55":
#   main-window    title, outer size 420 x 362, placed as if centred at 696 x 362
#   main-active    the main window is the active window once shown, and stays so
#   no-prompt      the release text is fetched; no update prompt within 8 s
#   room-pick      a room picked from RoomListPrimary, EnterRoomButton: its address opens
#   copy-address   CopyAddressLabel: the address on the clipboard and the notice "提示"
#   room-number    room-number mode, "123" typed, Enter: HomeUrl + "123" opens
#   game-assist    the game-assist window opens; each chat-word button copies its word
#   game-assist-active  opened afresh it is the active window; a second press
#                  activates it again, or restores it when minimised
#   game-assist-no-maximise  a double click on its title bar leaves it as it was
#   odds           the lock ticked, the odds window opens from its label
#   odds-active    right after the odds window opens, and after a second press
#                  (also when it was minimised), the main window is active
#   gift-order     the gift-order window opens
#   gift-order-active  opened afresh, and pressed again (also when minimised),
#                  the gift-order window is the active one
#   close-all      closing the main window with all side windows open: exit code 0;
#                  a chat word copied just before can still be pasted afterwards
#                  (the program hands it to the clipboard manager)
# Second run, the server publishing "V1.56":
#   newer-release  the update prompt "版本更新V1.56" appears 5 to 8 s after start
# Third run, the server publishing 60 KiB of release notes:
#   long-release   the update prompt, frame included, lies on the screen; Enter answers Yes
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=lib.sh
source "$here/lib.sh"

readonly FIRST_RUN=(main-window main-active no-prompt room-pick copy-address room-number game-assist
  game-assist-active game-assist-no-maximise odds odds-active gift-order gift-order-active close-all)
readonly SECOND_RUN=(newer-release)
readonly THIRD_RUN=(long-release)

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
  local main game code text
  main=$(main_window) || fail "no main window" || return 1
  game=$(find_window "$GAME_TITLE" || open_game_assist_window) || fail "the game-assist window is not open" || return 1
  click "$game" 331 50                       # ChatWordButton "666"
  find_frameless_window 405 485 >/dev/null || open_odds_window >/dev/null || fail "the odds window is not open" || return 1
  find_window "$GIFT_TITLE" >/dev/null || open_gift_order_window >/dev/null || fail "the gift-order window is not open" || return 1
  close_window "$main" || fail "the main window did not close" || return 1
  for _ in $(seq 1 50); do program_running || break; sleep 0.1; done
  program_running && { fail "the program still runs after its main window closed"; return 1; }
  wait "$PROGRAM_PID"; code=$?
  PROGRAM_PID=""
  [ "$code" -eq 0 ] || fail "exit code $code, expected 0" || return 1
  text=$(clipboard_text)
  [ "$text" = 666 ] || fail "after the end the clipboard holds \"$text\", expected \"666\""
}

# ---- which window is active after an opening ----------------------------------------
# The window manager may grant an activation late, so the active window is
# looked at several times after the action.

active_window() { xdotool getactivewindow 2>/dev/null; }

# stays_active <id> <name>: the window is the active one at 0.3 s, 1 s and 3 s.
stays_active() {
  local at active waited=0
  for at in 300 1000 3000; do
    sleep "$(awk -v d=$((at - waited)) 'BEGIN {print d / 1000}')"; waited=$at
    active=$(active_window)
    [ "$active" = "$1" ] || fail "after ${at} ms the active window is $active \"$(window_title "$active")\", expected $2 ($1)" || return 1
  done
}

# count_titled <title>: how many shown windows of the program carry it.
count_titled() {
  local id n=0
  for id in $(program_windows); do [ "$(window_title "$id")" = "$1" ] && n=$((n + 1)); done
  echo "$n"
}

count_frameless() {
  local id n=0 x y w h
  for id in $(program_windows); do
    read -r x y w h <<<"$(client_geometry "$id")"
    [ "$w $h" = "$1 $2" ] && [ "$(frame_extents "$id")" = "0 0 0 0" ] && n=$((n + 1))
  done
  echo "$n"
}

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }

# minimise <id>: iconifies the window, as its minimise button does.
minimise() {
  xdotool windowminimize --sync "$1" >/dev/null 2>&1
  for _ in $(seq 1 30); do viewable "$1" || return 0; sleep 0.1; done
  fail "window $1 was not minimised"
}

# press_main <x> <y>: a press on a label of the main window.
press_main() {
  local main; main=$(main_window) || fail "no main window" || return 1
  activate "$main"
  xdotool mousemove --window "$main" "$1" "$2" click 1
}

step_main-active() {
  local main
  main=$(wait_window "$MAIN_TITLE" 20) || fail "no main window" || return 1
  stays_active "$main" "the main window"
}

# A side window that takes the activation: opened afresh, pressed again while
# the main window is active, and pressed while minimised.
# Usage: opens_active <title> <what> <label x> <label y>
opens_active() {
  local title=$1 what=$2 x=$3 y=$4 window
  window=$(find_window "$title") && { close_window "$window" || fail "the $what window did not close" || return 1; }
  press_main "$x" "$y"
  window=$(wait_window "$title" 10) || fail "no window titled \"$title\"" || return 1
  stays_active "$window" "the new $what window" || return 1
  press_main "$x" "$y"                       # pressed again, the main window active
  stays_active "$window" "the $what window pressed again" || return 1
  minimise "$window" || return 1
  press_main "$x" "$y"                       # pressed again while minimised
  viewable "$window" || fail "the minimised $what window was not restored" || return 1
  stays_active "$window" "the restored $what window" || return 1
  [ "$(count_titled "$title")" -eq 1 ] || fail "more than one $what window"
}

step_game-assist-active() {
  opens_active "$GAME_TITLE" game-assist 356 229   # GameAssistLabel
}

step_game-assist-no-maximise() {
  local game before after l r t b x y w h state
  game=$(find_window "$GAME_TITLE" || open_game_assist_window) || fail "no window titled \"$GAME_TITLE\"" || return 1
  activate "$game"
  before=$(client_geometry "$game")
  read -r x y w h <<<"$before"
  read -r l r t b <<<"$(frame_extents "$game")"
  log "  before: client $before, frame $l $r $t $b"
  local round
  for round in 1 2; do
    # The middle of the title text's row, well left of the buttons.
    xdotool mousemove --sync $((x + 200)) $((y - t / 2)) click --repeat 2 --delay 80 1
    sleep 1.5
    after=$(client_geometry "$game")
    state=$(xprop -id "$game" _NET_WM_STATE 2>/dev/null)
    log "  after double click $round: client $after; $state"
    [ "$after" = "$before" ] || fail "double click $round changed the window from \"$before\" to \"$after\"" || return 1
    [[ "$state" != *MAXIMIZED* ]] || fail "the window is maximised: $state" || return 1
  done
}

step_odds-active() {
  local main odds before
  main=$(main_window) || fail "no main window" || return 1
  if odds=$(find_frameless_window 405 485); then
    click "$odds" 384 20                     # OddsCloseLabel: closed, the lock released
    wait_gone "$odds" || fail "the odds window did not close" || return 1
  fi
  press_main 210 213                         # OddsLockCheck ticked
  sleep 0.3
  before=$(wc -l <"$OPENED_LOG")
  press_main 350 208                         # BlindBoxLabel
  odds=$(wait_frameless_window 405 485 10) || fail "the odds window did not open" || return 1
  stays_active "$main" "the main window right after the odds window opened" || return 1
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$main" ] || fail "the keyboard focus is not in the main window" || return 1
  xdotool key --clearmodifiers Return        # the hidden focus box takes it: nothing opens
  sleep 0.5
  [ "$(wc -l <"$OPENED_LOG")" -eq "$before" ] || fail "Enter opened $(tail -n1 "$OPENED_LOG")" || return 1
  activate "$odds"
  press_main 350 208                         # pressed again while open
  stays_active "$main" "the main window after a second press" || return 1
  minimise "$odds" || return 1
  press_main 350 208                         # pressed again while minimised
  stays_active "$main" "the main window after the odds window was restored" || return 1
  viewable "$odds" || fail "the minimised odds window was not restored" || return 1
  [ "$(count_frameless 405 485)" -eq 1 ] || fail "more than one odds window"
}

step_gift-order-active() {
  opens_active "$GIFT_TITLE" gift-order 243 276     # GiftLabel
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

# ---- the third run ---------------------------------------------------------------

# 60 KiB of release notes, one line each.
long_release_text() {
  local line
  for line in $(seq 1 1500); do printf 'V1.56 line %04d: fixes and improvements\n' "$line"; done | head -c 61440
}

step_long-release() {
  local deadline=$(( $(now_ms) + 10000 )) prompt="" id x y w h record
  while [ -z "$prompt" ] && [ "$(now_ms)" -lt "$deadline" ]; do
    for id in $(program_windows); do
      case "$(window_title "$id")" in 版本更新V1.56*) prompt=$id ;; esac
    done
    sleep 0.2
  done
  [ -n "$prompt" ] || fail "no update prompt within 10 s of start" || return 1
  read -r x y w h <<<"$(outer_geometry "$prompt")"
  log "  prompt with its frame: ${w}x${h} at $x,$y on a ${SCREEN_WIDTH}x${SCREEN_HEIGHT} screen"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$SCREEN_WIDTH" ] && [ $((y + h)) -le "$SCREEN_HEIGHT" ] \
    || fail "the prompt reaches beyond the screen" || return 1
  press_keys "$prompt" Return                # Yes
  wait_gone "$prompt" || fail "the prompt did not close" || return 1
  record=$(wait_opened 1) || fail "Yes opened nothing" || return 1
  [ "$record" = $'1\t'"$(e2e_setting LUMORA_INSTALLER_URL)" ] || fail "opened \"$record\", expected the installer"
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
  if [ ${#release} -le 40 ]; then
    log "=== program started, the release server publishing \"$release\""
  else
    log "=== program started, the release server publishing \"${release:0:30}...\" (${#release} bytes)"
  fi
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
  declare -F "step_$step" >/dev/null || die "unknown step: $step (steps: ${FIRST_RUN[*]} ${SECOND_RUN[*]} ${THIRD_RUN[*]})"
done

x_session_start
HOME_URL="https://$(e2e_setting LUMORA_WEB_HOST)/"
run_program V1.55 "${FIRST_RUN[@]}"
run_program V1.56 "${SECOND_RUN[@]}"
run_program "$(long_release_text)" "${THIRD_RUN[@]}"

if [ ${#failures[@]} -gt 0 ]; then
  log "FAILED steps: ${failures[*]}"
  exit 1
fi
log "all steps passed"
