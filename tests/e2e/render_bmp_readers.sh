#!/usr/bin/env bash
# spiralux-render writes BMP files that ImageMagick and a second reader (the
# file(1) magic database, or Qt's reader through the program's own code) take
# as 8-bit pictures with the palette's colours; bad options exit with 2.
set -euo pipefail
render=$1
command -v identify >/dev/null || { echo "SKIP: ImageMagick is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$render" --example 1 --size 1920x1080 -o "$work/big.bmp"
info=$(identify -format '%w %h %z %k %m' "$work/big.bmp")
echo "identify: $info"
read -r w h depth colours format <<<"$info"
[ "$w" = 1920 ] && [ "$h" = 1080 ] && [ "$depth" = 8 ] && [[ "$format" == BMP* ]]
identify -verbose "$work/big.bmp" >"$work/verbose.txt"
grep -q 'Colormap entries: 256' "$work/verbose.txt"

# The first palette entry is pure blue, the background (145) black: read a pixel of each.
"$render" --example 1 --size 340x250 --generator 86 -o "$work/small.bmp"
corner=$(convert "$work/small.bmp" -format '%[pixel:p{0,0}]' info:)
echo "top left corner (escapes at once, entry 0): $corner"
case "$corner" in srgb\(0,0,255\)|blue) ;; *) echo "the corner is not blue"; exit 1;; esac
centre=$(convert "$work/small.bmp" -format '%[pixel:p{220,125}]' info:)
echo "inside the set: $centre"
case "$centre" in srgb\(0,0,0\)|black|gray\(0\)) ;; *) echo "the inside is not black"; exit 1;; esac

if command -v file >/dev/null; then
  file "$work/small.bmp" >"$work/file.txt"
  cat "$work/file.txt"
  grep -q '340 x 250 x 8' "$work/file.txt"
fi

# Bad options: a clear message and exit code 2.
set +e
"$render" --size 0x5 -o "$work/x.bmp" 2>"$work/err"; code=$?
set -e
[ "$code" = 2 ] && grep -q 'size' "$work/err"
