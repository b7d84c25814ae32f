#!/usr/bin/env bash
# Draws the odds window's pictures with ImageMagick (convert):
#   background.jpg  408 x 481, progressive JPEG, three 8-bit components
#   box<N>.png      76 x 76, 8-bit palette with a transparency chunk, one per
#                   picture box 图片框<N> of resources/oddswindow.ui
# The window stretches the background over its 405 x 485 client area, so the
# places below are given in client pixels and mapped onto the picture.
# It rewrites the pictures next to itself.
set -euo pipefail
cd "$(dirname "$0")"

# Client pixels -> picture pixels.
px() { echo $(( ($1 * 408 + 202) / 405 )); }
py() { echo $(( ($1 * 481 + 242) / 485 )); }

args=()
# draw FILL STROKE WIDTH PRIMITIVE...
draw() {
  args+=(-fill "$1" -stroke "$2" -strokewidth "$3"); shift 3
  local p; for p in "$@"; do args+=(-draw "$p"); done
}

# A disc behind a circled-number label of 35 x 35 at client (x, y).
disc() {
  local cx cy; cx=$(px $(( $1 + 17 ))); cy=$(py $(( $2 + 17 )))
  draw "$3" '#5a3a12' 2 "circle $cx,$cy $(( cx + 18 )),$cy"
}

# A frame around a picture box of 32 x 32 at client (x, y).
plate() {
  draw '#fff6dc' '#b8741a' 3 "roundrectangle $(px $(( $1 - 4 ))),$(py $(( $2 - 4 ))) $(px $(( $1 + 35 ))),$(py $(( $2 + 35 ))) 6,6"
}

# A pale card behind an odds label at client (x, y) of the given width.
card() {
  draw '#fffaf0' '#e0a040' 1 "roundrectangle $(px $(( $1 - 3 ))),$(py $(( $2 - 2 ))) $(px $(( $1 + $3 ))),$(py $(( $2 + 36 ))) 5,5"
}

background() {
  args=()
  # Banner across the top in the colour of the topmost check box.
  draw '#1e1ac4' none 0 "rectangle 0,0 407,$(py 47)"
  draw '#f2c94c' none 0 "rectangle 0,$(py 45) 407,$(py 48)"
  draw '#ffe680' none 0 \
    'polygon 40,10 45,22 58,22 48,30 52,42 40,34 28,42 32,30 22,22 35,22' \
    'polygon 92,14 95,21 103,21 97,26 99,33 92,29 85,33 87,26 81,21 89,21' \
    'polygon 140,8 142,14 149,14 144,18 146,24 140,20 134,24 136,18 131,14 138,14'
  # The close mark in the top right corner.
  draw '#c0302a' '#ffffff' 3 'circle 385,22 385,6'
  draw none '#ffffff' 4 'line 377,14 393,30' 'line 393,14 377,30'
  # The track that links the eight places, and the dragon's eye inside it.
  draw none '#e8a93c' 14 'ellipse 204,262 150,175 0,360'
  draw none '#fff1c8' 4 'ellipse 204,262 150,175 0,360'
  draw '#f7b733' '#8a4b08' 3 'ellipse 204,300 46,26 0,360'
  draw '#3b1f05' none 0 'ellipse 204,300 8,22 0,360'
  # Waves along the bottom.
  draw none '#4fa3d9' 3 'bezier 0,470 50,455 100,485 150,470 200,455 250,485 300,470 350,455 408,470'
  draw none '#86c5ea' 2 'bezier 0,458 60,443 110,473 170,458 230,443 280,473 340,458 380,448 408,455'
  card 51 206 88; card 16 55 88; card 11 424 88; card 250 191 88
  card 57 318 80; card 312 64 80; card 317 338 88; card 241 408 88
  plate 272 72; plate 120 176; plate 80 88; plate 48 384
  plate 277 232; plate 128 344; plate 304 304; plate 248 440
  # Dark discs under light digits, pale ones under blue and red digits.
  disc 128 208 '#6b2d0f'; disc 25 89 '#6b2d0f'; disc 88 416 '#fff3c4'; disc 216 208 '#fff3c4'
  disc 128 304 '#fff3c4'; disc 312 96 '#2a2a7a'; disc 336 280 '#6b2d0f'; disc 200 400 '#6b2d0f'
  convert -size 408x481 'gradient:#fff1cf-#f6c36b' "${args[@]}" \
    -strip -colorspace sRGB -type TrueColor -sampling-factor 2x2 -interlace JPEG -quality 80 \
    background.jpg
}

# icon NAME: draws what `args` holds on a transparent 76 x 76 square.
icon() {
  convert -size 76x76 xc:none "${args[@]}" -strip -define png:exclude-chunks=date,time "PNG8:$1"
  args=()
}

background

args=()
# 图片框11: a gem.
draw '#37c6e6' '#0e5d75' 3 'polygon 38,70 6,28 18,10 58,10 70,28'
draw '#9beaf7' none 0 'polygon 38,64 20,28 56,28'
draw none '#0e5d75' 2 'line 6,28 70,28'
icon box11.png
# 图片框10: a crown.
draw '#f5c518' '#7a5a00' 3 'polygon 8,62 8,22 24,40 38,12 52,40 68,22 68,62'
draw '#e23a3a' none 0 'circle 38,48 38,41'
draw '#3a8ee2' none 0 'circle 20,52 20,47' 'circle 56,52 56,47'
icon box10.png
# 图片框9: a heart.
draw '#e8334a' '#7d0d1d' 3 'path "M 38,68 L 10,38 C 0,24 12,8 26,10 C 32,11 36,16 38,20 C 40,16 44,11 50,10 C 64,8 76,24 66,38 Z"'
draw '#ff9aa8' none 0 'ellipse 24,24 7,5 0,360'
icon box9.png
# 图片框8: a star.
draw '#ffd23f' '#9a6a00' 3 'polygon 38,4 47,28 72,28 52,44 60,70 38,55 16,70 24,44 4,28 29,28'
icon box8.png
# 图片框7: the Kun, a great fish.
draw '#2f7fd8' '#103a6b' 3 'ellipse 34,38 26,17 0,360' 'polygon 56,38 72,22 72,54'
draw '#ffffff' none 0 'circle 22,33 22,28'
draw '#000000' none 0 'circle 21,33 21,31'
draw none '#a9d3ff' 2 'arc 26,26 46,50 300,60'
icon box7.png
# 图片框6: a gift box.
draw '#d7263d' '#6e0d1a' 3 'rectangle 10,30 66,70'
draw '#e8485c' '#6e0d1a' 3 'rectangle 6,20 70,32'
draw '#ffd23f' none 0 'rectangle 33,20 43,70'
draw none '#ffd23f' 4 'ellipse 28,13 10,6 0,360' 'ellipse 48,13 10,6 0,360'
icon box6.png
# 图片框5: a coin.
draw '#f0b429' '#8a5a00' 3 'circle 38,38 38,6'
draw none '#c88a10' 3 'circle 38,38 38,14'
draw '#8a5a00' none 0 'rectangle 32,32 44,44'
icon box5.png
# 图片框1: a dragon's egg.
draw '#4caf50' '#1b5e20' 3 'ellipse 38,40 24,32 0,360'
draw '#a5d6a7' none 0 'circle 30,28 30,23' 'circle 46,46 46,42' 'circle 32,54 32,51'
icon box1.png
