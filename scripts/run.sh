#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. Without a display
# it runs the program on a virtual one, saves a screenshot of the main window
# and closes the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target lumora-live-assistant

program=build/default/src/app/lumora-live-assistant
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program"
fi

shot="${LUMORA_SCREENSHOT:-$PWD/build/main-window.png}"
echo "No display: running on a virtual display (Xvfb) to take a screenshot."
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  openbox >/dev/null 2>&1 &
  sleep 1
  "$1" &
  pid=$!
  for _ in $(seq 1 100); do
    id=$(xdotool search --name "Lumora\\+Zentra" 2>/dev/null | head -n1) && [ -n "$id" ] && break
    sleep 0.2
  done
  sleep 1
  import -window "$id" -frame "$2" 2>/dev/null || import -window root "$2"
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
' _ "$program" "$shot"
echo "Screenshot of the main window: $shot"
