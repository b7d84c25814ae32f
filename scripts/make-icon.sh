#!/usr/bin/env bash
# Draws the program's icon: a live-room screen with a play mark and a red
# "live" dot. One list of shapes gives both the scalable SVG and, through
# ImageMagick, the PNG sizes that desktops use. The results are committed
# under resources/icons/; run this again only after changing the drawing.
#   bash scripts/make-icon.sh
set -euo pipefail
cd "$(dirname "$0")/.."
out=resources/icons
name=lumora-live-assistant
blue='#1F6FEB' white='#FFFFFF' red='#FF4D2E'

# Each shape once, on a 256 x 256 canvas: kind, fill, then its numbers.
shapes=(
  "roundrect $blue 16 16 240 240 48"   # the tile
  "roundrect $white 48 68 208 172 18"  # the screen
  "polygon $blue 110,96 110,144 150,120"  # play
  "roundrect $white 92 186 164 200 7"  # the stand
  "circle $white 198 62 30"            # the live dot's ring
  "circle $red 198 62 22"              # the live dot
)

svg() {
  echo '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
  local kind fill a b c d e
  for shape in "${shapes[@]}"; do
    read -r kind fill a b c d e <<<"$shape"
    case $kind in
      roundrect) echo "  <rect x=\"$a\" y=\"$b\" width=\"$((c - a))\" height=\"$((d - b))\" rx=\"$e\" fill=\"$fill\"/>" ;;
      polygon) echo "  <polygon points=\"$a $b $c\" fill=\"$fill\"/>" ;;
      circle) echo "  <circle cx=\"$a\" cy=\"$b\" r=\"$c\" fill=\"$fill\"/>" ;;
    esac
  done
  echo '</svg>'
}

mvg() {
  local kind fill a b c d e
  for shape in "${shapes[@]}"; do
    read -r kind fill a b c d e <<<"$shape"
    echo "fill '$fill'"
    case $kind in
      roundrect) echo "roundrectangle $a,$b $c,$d $e,$e" ;;
      polygon) echo "polygon $a $b $c" ;;
      circle) echo "circle $a,$b $a,$((b + c))" ;;
    esac
  done
}

svg >"$out/$name.svg"
convert -size 256x256 xc:none -draw "$(mvg)" "PNG32:$out/$name-256.png"
for size in 16 32 48 64 128; do
  convert "$out/$name-256.png" -filter Lanczos -resize "${size}x${size}" -strip "PNG32:$out/$name-$size.png"
done
mogrify -strip "$out/$name-256.png"
echo "wrote $out/$name.svg and $out/$name-{16,32,48,64,128,256}.png"
