#!/usr/bin/env bash
# Writes PNG screenshots of the program's windows to docs/screenshots/: the
# main window at its normal width (420) and at its full width (696), the
# game-assist, odds and gift-order windows. The program runs on a virtual X
# display under openbox, with the release server on 127.0.0.1:8090 publishing
# the running release, and is driven with real X input.
#   bash scripts/screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
out="$PWD/docs/screenshots"

bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "${JOBS:-4}" --target lumora-live-assistant-e2e lumora-e2e-release-server >/dev/null
build=build/default
export LUMORA_E2E_PROGRAM="$PWD/$build/tests/e2e/lumora-live-assistant-e2e"
export LUMORA_E2E_SERVER="$PWD/$build/tests/e2e/lumora-e2e-release-server"
export LUMORA_E2E_SETTINGS="$PWD/$build/generated/lumora_settings_e2e/lumora/compiledsettings.h"

# shellcheck source=../tests/e2e/lib.sh
source tests/e2e/lib.sh
command -v import >/dev/null || die "missing tool: import (ImageMagick)"
x_session_start
release_server_start V1.55
program_start
mkdir -p "$out"
missing=()

# shoot <file> <window id>: the window with its frame, as it shows on screen.
shoot() {
  local x y w h
  activate "$2"
  xdotool mousemove 0 0
  sleep 0.8
  read -r x y w h <<<"$(outer_geometry "$2")"
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$out/$1"
  log "wrote docs/screenshots/$1 (${w}x${h})"
}

main=$(wait_window "$MAIN_TITLE" 20) || die "the main window did not show"
shoot main-window-420.png "$main"

widen_main_window "$(e2e_setting LUMORA_ADMIN_CODE)"
read -r _ _ width _ <<<"$(outer_geometry "$main")"
if [ "$width" -eq 696 ]; then shoot main-window-696.png "$main"; else missing+=("main window at 696 (it is $width wide)"); fi

if id=$(open_game_assist_window); then shoot game-assist-window.png "$id"; else missing+=("game-assist window"); fi
if id=$(open_odds_window); then shoot odds-window.png "$id"; else missing+=("odds window"); fi
if id=$(open_gift_order_window); then shoot gift-order-window.png "$id"; else missing+=("gift-order window"); fi

if [ ${#missing[@]} -gt 0 ]; then
  log "not written: ${missing[*]}"
  exit 1
fi
