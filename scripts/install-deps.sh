#!/usr/bin/env bash
# Installs the Debian 12 packages the program needs to build, run and test.
# Runs as root, or through sudo when it is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev-tools qt6-translations-l10n libgl-dev
  libcurl4-openssl-dev libjpeg62-turbo-dev libpng-dev zlib1g-dev
  libfontconfig-dev fonts-dejavu-core fonts-arphic-uming fonts-arphic-gbsn00lp fonts-wqy-zenhei fonts-wqy-microhei
  xvfb xauth openbox xdotool xclip x11-utils x11-xserver-utils imagemagick libxcb1-dev libx11-dev desktop-file-utils dpkg-dev
  qt6-gtk-platformtheme qt6ct
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
