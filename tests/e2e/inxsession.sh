#!/usr/bin/env bash
# inxsession.sh <command> [arguments...]
# Runs a command on a virtual X display of its own (as the end-to-end test
# uses) under the openbox window manager, with Qt on xcb, and takes both down
# afterwards. The command's exit code is the script's.
set -uo pipefail

# shellcheck source=xdisplay.sh
source "$(dirname "${BASH_SOURCE[0]}")/xdisplay.sh"
for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null 2>&1 || { echo "missing tool: $tool (run scripts/install-deps.sh)" >&2; exit 1; }
done

dir="$(mktemp -d "${TMPDIR:-/tmp}/lumora-xsession.XXXXXX")"
stop() {
  local pid
  for pid in $WM_PID $XVFB_PID; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$dir"
}
trap stop EXIT
trap 'exit 130' INT TERM

x_display_start "$dir" || exit 1

"$@"
