#!/usr/bin/env bash
# Draws the main window's icon, a white "v²" on the bot's grey, at 32 × 32,
# at 16 × 16 and, for screens of a higher resolution, at 48 × 48, into
# vantors.ico (ImageMagick). The icon is kept in the
# repository; run this only to change it.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
draw() {  # draw SIZE FONTSIZE SUPSIZE OUT
  local s=$1 f=$2 g=$3 out=$4 r=$(( $1 / 6 ))
  convert -size "${s}x${s}" xc:none \
    -fill '#666666' -draw "roundrectangle 0,0 $((s - 1)),$((s - 1)) $r,$r" \
    -font DejaVu-Sans-Bold -fill white -pointsize "$f" -gravity center \
    -annotate "+$(( -s / 10 ))+$(( s / 16 ))" 'v' \
    -fill '#dddddd' -pointsize "$g" -annotate "+$(( s / 4 ))-$(( s / 5 ))" '2' \
    "PNG32:$out"
}
draw 32 26 14 "$tmp/32.png"
draw 16 14 8 "$tmp/16.png"
draw 48 38 20 "$tmp/48.png"
convert "$tmp/32.png" "$tmp/16.png" "$tmp/48.png" vantors.ico
