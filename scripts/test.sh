#!/usr/bin/env bash
# Installs what is missing, builds the fuzz, the default and the asan presets
# with warnings as errors, and runs every test through CTest in each: the fuzz
# targets first, so that the last summary is that of the full suite.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs="$(nproc)"
for preset in fuzz default asan; do
  echo "=== $preset"
  cmake --preset "$preset" -DLUMORA_WERROR=ON >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
