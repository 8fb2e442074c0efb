#!/usr/bin/env bash
# Draws the launcher's artwork with ImageMagick from nothing but this script and the Debian
# fonts, the same bytes on every run:
#   OUTDIR/Splash.bmp   the 420 x 244 splash picture, 24 bits per pixel, uncompressed
#   OUTDIR/Quasal.ico   the program icon, 16 x 16, 32 x 32 and 48 x 48
#
#   make-artwork.sh OUTDIR        (CONVERT names the ImageMagick program; default: convert)
#
# The splash leaves two places to the launcher, in the picture's own coordinates (the
# picture lies one pixel in from the window's corner): the version label, dark brown text
# at x 272..384, y 108..122, which sits on a light ribbon, and the caption panel's strip,
# x 126..418, y 183..199, which covers what lies under it and so holds nothing that matters.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 OUTDIR" >&2; exit 2; }
out=$1
convert=${CONVERT:-convert}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

serif_bold=/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf
serif=/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf
symbols=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
for font in "$serif_bold" "$serif" "$symbols"; do
  [ -f "$font" ] || { echo "missing font $font (scripts/deps.sh installs it)" >&2; exit 1; }
done

width=420 height=244
# The zodiac wheel: centre and outer radius. It ends above the caption panel's strip.
wx=92 wy=100 wr=84
gold='226,190,110'

# Stars from a fixed Park-Miller sequence (exact in awk's doubles, so every awk draws the
# same sky): none behind the name, and the few brighter ones, with a small cross, only in
# open sky.
stars() {
  awk -v w=$width -v h=$height -v cx=$wx -v cy=$wy -v r=$wr 'BEGIN {
    seed = 20240817
    for (i = 0; i < 260; i++) {
      seed = (seed * 16807) % 2147483647; x = seed % w
      seed = (seed * 16807) % 2147483647; y = seed % h
      seed = (seed * 16807) % 2147483647; b = (seed % 1000) / 1000
      if (x > 215 && y > 12 && y < 130) continue
      a = 0.20 + 0.65 * b * b
      if (b > 0.95 && sqrt((x - cx) ^ 2 + (y - cy) ^ 2) > r + 12) {
        printf "fill rgba(255,250,235,0.95) circle %d,%d %d,%d\n", x, y, x + 1, y
        printf "stroke rgba(255,245,220,0.45) stroke-width 0.6 line %d,%d %d,%d line %d,%d %d,%d stroke none\n", x - 4, y, x + 4, y, x, y - 4, x, y + 4
      } else {
        printf "fill rgba(225,232,255,%.2f) point %d,%d\n", (b > 0.95 ? 0.85 : a), x, y
      }
    }
  }'
}

# Two faint orbits, tilted to pass below the name, with a planet on each.
orbits() {
  cat <<EOF
push graphic-context
  translate $wx,$wy rotate 10
  fill none stroke rgba(170,190,255,0.20) stroke-width 0.8
  ellipse 0,0 240,46 0,360
  ellipse 0,0 175,30 0,360
  stroke none fill rgba(255,214,140,0.95) circle 170,32.3 170,29.6
  fill rgba(185,205,255,0.90) circle 235,9.3 235,7.4
pop graphic-context
EOF
}

# The wheel: its rings, the twelve house lines, degree ticks and a sun in the middle.
wheel() {
  awk -v cx=$wx -v cy=$wy -v r=$wr -v gold="$gold" 'BEGIN {
    pi = atan2(0, -1); band = 20
    printf "fill none stroke rgba(%s,0.90) stroke-width 1.5 circle %d,%d %d,%d\n", gold, cx, cy, cx + r, cy
    printf "stroke-width 0.9 circle %d,%d %d,%d\n", cx, cy, cx + r - band, cy
    printf "stroke rgba(%s,0.50) circle %d,%d %d,%d\n", gold, cx, cy, cx + r - band - 7, cy
    printf "circle %d,%d %d,%d\n", cx, cy, cx + 15, cy
    for (i = 0; i < 12; i++) {
      t = (i * 30 + 15) * pi / 180
      printf "stroke rgba(%s,0.80) stroke-width 0.9 line %.2f,%.2f %.2f,%.2f\n", gold, cx + (r - band) * cos(t), cy + (r - band) * sin(t), cx + r * cos(t), cy + r * sin(t)
      printf "stroke rgba(%s,0.28) stroke-width 0.7 line %.2f,%.2f %.2f,%.2f\n", gold, cx + 15 * cos(t), cy + 15 * sin(t), cx + (r - band - 7) * cos(t), cy + (r - band - 7) * sin(t)
    }
    for (i = 0; i < 72; i++) {
      if (i % 6 == 3) continue
      t = i * 5 * pi / 180; len = (i % 2) ? 2.5 : 4
      printf "stroke rgba(%s,0.60) stroke-width 0.6 line %.2f,%.2f %.2f,%.2f\n", gold, cx + (r - band) * cos(t), cy + (r - band) * sin(t), cx + (r - band - len) * cos(t), cy + (r - band - len) * sin(t)
    }
    printf "stroke none fill rgba(255,210,120,0.30) circle %d,%d %d,%d\n", cx, cy, cx + 10, cy
    printf "fill rgba(255,232,170,0.95) circle %d,%d %d,%d\n", cx, cy, cx + 6, cy
  }'
}

# The signs, each centred in its house of the outer band (the first at the left, then
# counter-clockwise, as a chart is drawn); offsets from the picture's centre.
signs() {
  awk -v cx=$((wx - width / 2)) -v cy=$((wy - height / 2)) -v r=$wr 'BEGIN {
    pi = atan2(0, -1)
    split("♈ ♉ ♊ ♋ ♌ ♍ ♎ ♏ ♐ ♑ ♒ ♓", s, " ")
    print "gravity center"
    for (i = 0; i < 12; i++) {
      t = (180 - i * 30) * pi / 180
      printf "text %.1f,%.1f \"%s\"\n", cx + (r - 10) * cos(t), cy - (r - 10) * sin(t), s[i + 1]
    }
  }'
}

# 1. The night sky, lighter towards the bottom right, with a faint band of haze across it.
"$convert" -size ${width}x${height} -define gradient:angle=150 gradient:'#060a22-#1c2a62' \
  \( -size ${width}x${height} xc:none -fill 'rgba(120,140,220,0.22)' \
     -draw "push graphic-context translate 210,130 rotate -24 ellipse 0,0 260,26 0,360 pop graphic-context" \
     -blur 0x14 \) \
  -compose Over -composite "$work/sky.png"

# 2. Stars, orbits, the wheel and its signs. (Debian's ImageMagick policy refuses drawing
# commands read from a file, so they go in as text.)
"$convert" "$work/sky.png" -draw "$(stars; orbits)" -draw "$(wheel)" \
  -font "$symbols" -pointsize 12 -fill "rgba($gold,0.95)" -stroke none -draw "$(signs)" \
  "$work/drawn.png"

# 3. The ribbon for the version label: light, from the right edge, fading out to the left,
# edged in gold above and below.
"$convert" -size 220x24 gradient:'#f6ead0-#e9d3a0' \
  \( -size 220x24 -define gradient:direction=east gradient:black-white -level 0,35% \) \
  -alpha off -compose CopyOpacity -composite "$work/ribbon.png"
"$convert" -size 220x24 xc:none \
  -stroke "rgba(201,160,80,0.95)" -strokewidth 1 -draw 'line 0,0.5 219,0.5 line 0,23.5 219,23.5' \
  \( -size 220x24 -define gradient:direction=east gradient:black-white -level 0,55% -alpha copy \) \
  -compose DstIn -composite "$work/ribbon-edges.png"

# 4. The name above the ribbon, right-aligned with the version label's right edge.
"$convert" "$work/drawn.png" \
  "$work/ribbon.png" -geometry +200+104 -compose Over -composite \
  "$work/ribbon-edges.png" -geometry +200+104 -compose Over -composite \
  -gravity northeast \
  \( -size ${width}x${height} xc:none -font "$serif_bold" -pointsize 52 -fill 'rgba(255,214,130,0.45)' \
     -gravity northeast -annotate +33+16 'Quasal' -blur 0x5 \) -compose Over -composite \
  -font "$serif_bold" -pointsize 52 -fill '#f7e6b8' -annotate +33+16 'Quasal' \
  -font "$serif" -pointsize 17 -kerning 8 -fill '#d9ad55' -annotate +28+74 'VETRIX' \
  "$work/named.png"

# 5. Out: 24-bit uncompressed BMP.
"$convert" "$work/named.png" -alpha off -type TrueColor -compress none BMP3:"$out/Splash.bmp"

# 6. The icon: a star with its orbit on the night sky, in a gold ring, drawn large and
# reduced to each size.
"$convert" -size 192x192 xc:none \
  -fill '#141c4c' -stroke '#d8b25a' -strokewidth 10 -draw 'circle 96,96 96,9' \
  -fill none -stroke 'rgba(170,190,255,0.85)' -strokewidth 6 \
  -draw 'push graphic-context translate 96,96 rotate -28 ellipse 0,0 74,24 0,360 pop graphic-context' \
  -stroke none -fill '#ffe3a0' \
  -draw 'polygon 96,30 109,83 162,96 109,109 96,162 83,109 30,96 83,83' \
  -fill '#fff4d6' -draw 'circle 96,96 96,84' \
  "$work/icon.png"
for size in 48 32 16; do
  "$convert" "$work/icon.png" -filter Lanczos -resize ${size}x${size} "$work/icon-$size.png"
done
"$convert" "$work/icon-16.png" "$work/icon-32.png" "$work/icon-48.png" "$out/Quasal.ico"
