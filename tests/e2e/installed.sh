# What an installed program must look like below its prefix, whoever put it
# there (`cmake --install`, the Debian package). Source it, then call
#   check_installed <prefix>
# It checks the program, its windows' part, its menu entry and its icons, and
# runs the program without a display: it must get as far as the display.

fail() { echo "error: $*" >&2; exit 1; }

check_installed() {
  local prefix="$1"
  local program="$prefix/bin/lumora-live-assistant"
  local desktop="$prefix/share/applications/lumora-live-assistant.desktop"
  [ -x "$program" ] || fail "no program at $program"
  [ -f "$desktop" ] || fail "no menu entry at $desktop"
  [ -f "$prefix/share/icons/hicolor/scalable/apps/lumora-live-assistant.svg" ] || fail "no scalable icon"
  local size png
  for size in 16 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/lumora-live-assistant.png"
    [ -f "$png" ] || fail "no ${size}x${size} icon"
    [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$png is no PNG"
  done

  grep -qx 'Type=Application' "$desktop" || fail "menu entry: no Type=Application"
  grep -qx 'Exec=lumora-live-assistant' "$desktop" || fail "menu entry: Exec is not the installed program"
  grep -qx 'Icon=lumora-live-assistant' "$desktop" || fail "menu entry: Icon is not the installed icon"
  grep -q '^Name=' "$desktop" || fail "menu entry: no Name"
  command -v desktop-file-validate >/dev/null || fail "missing tool: desktop-file-validate (run scripts/install-deps.sh)"
  desktop-file-validate "$desktop" || fail "menu entry: not valid"
  # The start loads libcurl and no Qt, nor the C++ runtime library: the release
  # text's GET leaves before they are loaded.
  local needed
  needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
  case "$needed" in
    *libQt*|*libstdc++*) fail "the program's start loads more than libcurl: $needed" ;;
    *libcurl*) ;;
    *) fail "the program's start does not load libcurl: $needed" ;;
  esac
  # It finds its installed windows' part: without a display, it gets as far as
  # the display.
  local part err
  part=$(find "$prefix" -name lumora-live-assistant-windows.so)
  [ -n "$part" ] || fail "no windows' part installed"
  case "$part" in "$prefix/bin/"*) fail "the windows' part is in bin" ;; esac
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1 >/dev/null) && fail "started without a display"
  case "$err" in *无法打开显示*) ;; *) fail "the installed program did not reach its windows' part: $err" ;; esac
  # Nothing but the program itself goes to bin.
  [ "$(ls "$prefix/bin")" = lumora-live-assistant ] || fail "bin holds more than the program: $(ls "$prefix/bin")"
}
