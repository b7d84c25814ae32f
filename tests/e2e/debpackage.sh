#!/usr/bin/env bash
# Makes the Debian package from the build tree with CPack and checks it: its
# name and fields, the files it holds, the packages it depends on, and,
# unpacked into a scratch root, the installed program as `cmake --install`
# leaves it.
#   debpackage.sh <build dir> <scratch dir> <cpack> <version>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/installed.sh"
build="$1" scratch="$2" cpack="$3" version="$4"
for tool in dpkg-deb dpkg-shlibdeps dpkg-architecture; do
  command -v "$tool" >/dev/null || fail "missing tool: $tool (run scripts/install-deps.sh)"
done
rm -rf "$scratch"
mkdir -p "$scratch"
(cd "$build" && "$cpack" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1) || fail "cpack failed: $(cat "$scratch/cpack.log")"

arch=$(dpkg --print-architecture)
deb="$scratch/lumora-live-assistant_${version}_$arch.deb"
[ -f "$deb" ] || fail "no $(basename "$deb") made: $(ls "$scratch")"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = lumora-live-assistant ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "no Maintainer or Description"

# The files: everything below /usr and owned by root; the program, its
# windows' part in the architecture's library folder, the menu entry, the icon.
contents=$(dpkg-deb -c "$deb")
others=$(awk '$6 !~ /^\.\/(usr\/.*)?$/ || $2 != "root/root"' <<<"$contents")
[ -z "$others" ] || fail "files outside /usr or not owned by root: $others"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for file in usr/bin/lumora-live-assistant \
    "usr/lib/$multiarch/lumora-live-assistant/lumora-live-assistant-windows.so" \
    usr/share/applications/lumora-live-assistant.desktop \
    usr/share/icons/hicolor/scalable/apps/lumora-live-assistant.svg \
    usr/share/icons/hicolor/48x48/apps/lumora-live-assistant.png; do
  awk -v f="./$file" '$6 == f {found=1} END {exit !found}' <<<"$contents" || fail "the package holds no /$file"
done

# Depends: the libraries the files load, Qt's X11 plugin and Chinese texts,
# the faces, the browser opener.
depends=$(field Depends)
names=" $(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/[[:space:]]//g' | tr '\n' ' ') "
for needed in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n \
    'libcurl[^ ]*' 'libjpeg[^ ]*' 'libpng[^ ]*' libfontconfig1 libxcb1 \
    fonts-arphic-uming fonts-arphic-gbsn00lp fonts-wqy-zenhei fonts-wqy-microhei xdg-utils; do
  grep -Eq " $needed " <<<"$names" || fail "Depends names no ${needed%%\[*}: $depends"
done

# Unpacked, the program finds its windows' part below /usr.
dpkg-deb -x "$deb" "$scratch/root"
check_installed "$scratch/root/usr"
echo "$(basename "$deb"): Depends: $depends"
