#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that the program, its
# menu entry and its icons land where desktops look for them.
#   installtree.sh <build dir> <scratch prefix>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/installed.sh"
build="$1" prefix="$2"
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
check_installed "$prefix"
echo "installed: $(cd "$prefix" && find . -type f | sort | tr '\n' ' ')"
