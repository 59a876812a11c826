#!/bin/sh
# The bitmap fonts the tables name, from DejaVu Sans Bold at their sizes.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
assets="$here/../../assets"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -O1 -o "$work/fontgen" "$here/fontgen.cpp" $(pkg-config --cflags --libs SDL2_ttf SDL2_image sdl2)
face=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
mkdir -p "$assets/BINH_Resource" "$assets/fonts"
#                    size fill   outline
"$work/fontgen" "$face" 30 3ecf6e 0b3a1a "$assets/BINH_Resource/WinmoneyFont.fnt"
"$work/fontgen" "$face" 30 ff6b6b 3a0508 "$assets/BINH_Resource/LosemoneyFont.fnt"
"$work/fontgen" "$face" 30 f2c14e 3a2210 "$assets/fonts/bf2-export.fnt"
"$work/fontgen" "$face" 36 f2c14e 3a0508 "$assets/Win.fnt"
echo "fonts: 4 bitmap fonts in $assets"
