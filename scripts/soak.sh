#!/usr/bin/env bash
# Soak: opens and closes the odds window and the gift-order window many times
# in one running program and prints its resident memory as it goes.
#
#   bash scripts/soak.sh [rounds]          # default 300 rounds
#
# The program is lumora-live-assistant-e2e on a virtual X display under
# openbox, driven with real X input (xdotool), as a user does it. One round:
# tick OddsLockCheck, press BlindBoxLabel, press the odds window's close area;
# press GiftLabel, press Esc in the gift-order window. Each step waits until
# the window has shown or gone. The release server answers the start-up fetch
# with the running release (no update prompt) and is stopped right after it,
# so the port's lock is not held through the whole soak.
#
# Then lumora-side-window-soak does the same rounds in one process on the same
# display, with mouse and key events sent to the widgets: faster, and the one
# to run under a heap profiler (heaptrack).
#
# Prints the resident memory (VmRSS) every EVERY rounds (default 50) and the
# growth per round after the warm-up (WARMUP rounds, default 100).
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-${ROUNDS:-300}}"
every="${EVERY:-50}"
warmup="${WARMUP:-100}"

bash scripts/install-deps.sh
cmake --preset default >/dev/null
build=build/default
targets=(lumora-live-assistant-e2e lumora-e2e-release-server lumora-side-window-soak)
cmake --build --preset default -j "${JOBS:-4}" --target "${targets[@]}" >/dev/null

export LUMORA_E2E_PROGRAM="$PWD/$build/tests/e2e/lumora-live-assistant-e2e"
export LUMORA_E2E_SERVER="$PWD/$build/tests/e2e/lumora-e2e-release-server"
export LUMORA_E2E_SETTINGS="$PWD/$build/generated/lumora_settings_e2e/lumora/compiledsettings.h"
driver="$PWD/$build/benchmarks/soak/lumora-side-window-soak"

# shellcheck source=../tests/e2e/lib.sh
source tests/e2e/lib.sh
x_session_start
release_server_start V1.55          # the running release: no update prompt
program_start
main=$(wait_window "$MAIN_TITLE" 30) || die "the main window did not show"
release_server_stop
flock -u 9                          # the port is free again for other sessions

resident_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$PROGRAM_PID/status"; }

# A left click at a point of a window's client area; X delivers the events of
# one window in order, so the next step needs no pause.
press() {
  activate "$1"
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

one_round() {
  local odds gift
  press "$main" 210 213                               # OddsLockCheck
  press "$main" 350 208                               # BlindBoxLabel
  odds=$(wait_frameless_window 405 485 10) || { log "the odds window did not open"; return 1; }
  press "$odds" 385 20                                # OddsCloseLabel
  wait_gone "$odds" 10 || { log "the odds window did not close"; return 1; }
  press "$main" 243 276                               # GiftLabel
  gift=$(wait_window "$GIFT_TITLE" 10) || { log "the gift-order window did not open"; return 1; }
  activate "$gift"
  xdotool key --clearmodifiers Escape
  wait_gone "$gift" 10 || { log "the gift-order window did not close"; return 1; }
}

echo "The program, driven with X input: $rounds rounds"
sleep 1
echo "round 0 rss $(resident_kib)"
at_warmup=""
for round in $(seq 1 "$rounds"); do
  one_round || die "round $round failed"
  rss=$(resident_kib)
  [ "$round" -eq "$warmup" ] && at_warmup=$rss
  if [ $((round % every)) -eq 0 ] || [ "$round" -eq "$rounds" ]; then
    echo "round $round rss $rss"
  fi
done
if [ -n "$at_warmup" ] && [ "$rounds" -gt "$warmup" ]; then
  awk -v a="$at_warmup" -v b="$rss" -v n=$((rounds - warmup)) -v w="$warmup" \
    'BEGIN {printf "growth after round %d: %.2f KiB per round\n", w, (b - a) / n}'
fi
program_stop

echo
echo "In one process (lumora-side-window-soak): $rounds rounds"
"$driver" "$rounds" --every "$every" --warm-up "$warmup" 2> "$E2E_DIR/driver.log" \
  || die "lumora-side-window-soak failed: $(tail -n 5 "$E2E_DIR/driver.log")"
