#!/usr/bin/env bash
# Benchmarks, measured side by side in one run on a virtual X display under
# openbox, with the release server on 127.0.0.1:8090 answering at once:
#   - start-up: from the process start until its main window is mapped;
#   - peak resident memory, one second after the window was mapped;
#   both for the program and for a bare Qt Widgets window (and, to show what
#   drawing Chinese text costs any Qt program, the bare window with one label);
#   - decoding the odds window's pictures (bench_pictures).
# Each program runs RUNS times (default 21), the programs taking turns; the
# medians and their ratios are printed.
#   bash scripts/bench.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-${RUNS:-21}}"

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

# shellcheck source=../tests/e2e/lib.sh
source tests/e2e/lib.sh
x_session_start
release_server_start V1.55          # the running release: no update prompt

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

names=(program bare bare-text)
commands=("$LUMORA_E2E_PROGRAM" "$bare" "$bare --text")
results="$E2E_DIR/results"
mkdir -p "$results"
echo "Start-up and memory: $runs runs each (after one warm-up run each)" >&2
for round in $(seq 0 "$runs"); do
  for i in "${!names[@]}"; do
    # shellcheck disable=SC2086
    line=$("$meter" -- ${commands[$i]})
    [ "$round" -eq 0 ] && continue
    echo "$line" >>"$results/${names[$i]}"
  done
done

declare -A start memory
for name in "${names[@]}"; do
  start[$name]=$(cut -d' ' -f1 "$results/$name" | median)
  memory[$name]=$(cut -d' ' -f2 "$results/$name" | median)
done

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

echo "Decoding the odds window's pictures (bench_pictures):"
"$PWD/$build/benchmarks/pictures/bench_pictures"
