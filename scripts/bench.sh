#!/usr/bin/env bash
# Benchmarks, measured side by side in one run on a virtual X display under
# openbox, with the release server on 127.0.0.1:8090:
#   - start-up: from the process start until its main window is mapped;
#   - peak resident memory, one second after the window was mapped;
#   both for the program and for a bare Qt Widgets window (and, to show what
#   drawing Chinese text costs any Qt program, the bare window with one label);
#   the program twice: with the release server answering at once, and with it
#   answering DELAY ms after the request, as a server across the internet does.
#   Against the delayed server the program cannot map its window before the
#   reply, nor before a bare window with text would: its limit is the larger
#   of the two;
#   - decoding the odds window's pictures (bench_pictures).
# Each program runs RUNS times (default 21), the programs taking turns; the
# medians and their ratios are printed.
#   bash scripts/bench.sh [runs] [delay ms]
# With LUMORA_BENCH_BASELINE set to another build of lumora-live-assistant-e2e
# (an earlier commit, say), that build runs in the same turns against both
# servers, and the program is compared with it.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-${RUNS:-21}}"
delay="${2:-${DELAY:-300}}"
baseline="${LUMORA_BENCH_BASELINE:-}"

bash scripts/install-deps.sh
cmake --preset default >/dev/null
build=build/default
targets=(lumora-live-assistant-e2e lumora-e2e-release-server bench_bare_window lumora-start-meter bench_pictures)
cmake --build --preset default -j "${JOBS:-4}" --target "${targets[@]}" >/dev/null

export LUMORA_E2E_PROGRAM="$PWD/$build/tests/e2e/lumora-live-assistant-e2e"
export LUMORA_E2E_SERVER="$PWD/$build/tests/e2e/lumora-e2e-release-server"
export LUMORA_E2E_SETTINGS="$PWD/$build/generated/lumora_settings_e2e/lumora/compiledsettings.h"
meter="$PWD/$build/benchmarks/startup/lumora-start-meter"
bare="$PWD/$build/benchmarks/startup/bench_bare_window"
[ -z "$baseline" ] || [ -x "$baseline" ] || { echo "LUMORA_BENCH_BASELINE is not an executable: $baseline" >&2; exit 1; }

# shellcheck source=../tests/e2e/lib.sh
source tests/e2e/lib.sh
x_session_start

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
larger() { awk -v a="$1" -v b="$2" 'BEGIN {print (a > b) ? a : b}'; }

# Which program runs against which server, in the order of a turn. The
# release text is the running release's: no update prompt.
at_once=(program bare bare-text)
delayed=(program-delayed)
declare -A command=(
  [program]="$LUMORA_E2E_PROGRAM" [program-delayed]="$LUMORA_E2E_PROGRAM"
  [bare]="$bare" [bare-text]="$bare --text"
)
if [ -n "$baseline" ]; then
  at_once+=(baseline)
  delayed+=(baseline-delayed)
  command[baseline]="$baseline"
  command[baseline-delayed]="$baseline"
fi

results="$E2E_DIR/results"
mkdir -p "$results"
measure() {   # measure <round> <name>...
  local round="$1" name line
  shift
  for name in "$@"; do
    # shellcheck disable=SC2086
    line=$("$meter" -- ${command[$name]})
    [ "$round" -eq 0 ] || echo "$line" >>"$results/$name"
  done
}

# A server just started answers its first request a few milliseconds late,
# while its own code is paged in; a server across the internet has answered
# many before. So each server answers one request before the programs run.
serve() {   # serve <delay ms>
  release_server_start V1.55 "$1"
  exec 7<>"/dev/tcp/127.0.0.1/$RELEASE_PORT"
  printf 'GET /softab/warm-up HTTP/1.0\r\n\r\n' >&7
  cat <&7 >/dev/null
  exec 7<&-
}

echo "Start-up and memory: $runs runs each (after one warm-up run each); delayed server: $delay ms" >&2
for round in $(seq 0 "$runs"); do
  serve 0
  measure "$round" "${at_once[@]}"
  serve "$delay"
  measure "$round" "${delayed[@]}"
done
release_server_stop

declare -A start memory
for name in "${at_once[@]}" "${delayed[@]}"; do
  start[$name]=$(cut -d' ' -f1 "$results/$name" | median)
  memory[$name]=$(cut -d' ' -f2 "$results/$name" | median)
done
limit=$(larger "${start[bare-text]}" "$delay")

echo
echo "Release server answering at once:"
echo
echo "| measure | program | bare window | ratio | bare window with Chinese text | ratio |"
echo "|---|---|---|---|---|---|"
printf '| start-up to main window mapped (median ms) | %s | %s | %sx | %s | %sx |\n' \
  "${start[program]}" "${start[bare]}" "$(ratio "${start[program]}" "${start[bare]}")" \
  "${start[bare-text]}" "$(ratio "${start[program]}" "${start[bare-text]}")"
printf '| peak resident memory (median KiB) | %s | %s | %sx | %s | %sx |\n' \
  "${memory[program]}" "${memory[bare]}" "$(ratio "${memory[program]}" "${memory[bare]}")" \
  "${memory[bare-text]}" "$(ratio "${memory[program]}" "${memory[bare-text]}")"
echo
echo "Release server answering after $delay ms:"
echo
echo "| measure | program | limit: the larger of bare window with Chinese text and $delay ms | ratio |"
echo "|---|---|---|---|"
printf '| start-up to main window mapped (median ms) | %s | %s | %sx |\n' \
  "${start[program-delayed]}" "$limit" "$(ratio "${start[program-delayed]}" "$limit")"
printf '| peak resident memory (median KiB) | %s | | |\n' "${memory[program-delayed]}"

if [ -n "$baseline" ]; then
  echo
  echo "Against the baseline build ($baseline):"
  echo
  echo "| measure | program | baseline | ratio |"
  echo "|---|---|---|---|"
  printf '| start-up, server at once (median ms) | %s | %s | %sx |\n' \
    "${start[program]}" "${start[baseline]}" "$(ratio "${start[program]}" "${start[baseline]}")"
  printf '| start-up, server after %s ms (median ms) | %s | %s | %sx |\n' "$delay" \
    "${start[program-delayed]}" "${start[baseline-delayed]}" \
    "$(ratio "${start[program-delayed]}" "${start[baseline-delayed]}")"
  printf '| peak resident memory, server at once (median KiB) | %s | %s | %sx |\n' \
    "${memory[program]}" "${memory[baseline]}" "$(ratio "${memory[program]}" "${memory[baseline]}")"
  printf '| peak resident memory, server after %s ms (median KiB) | %s | %s | %sx |\n' "$delay" \
    "${memory[program-delayed]}" "${memory[baseline-delayed]}" \
    "$(ratio "${memory[program-delayed]}" "${memory[baseline-delayed]}")"
fi
echo

echo "Decoding the odds window's pictures (bench_pictures):"
"$PWD/$build/benchmarks/pictures/bench_pictures"
