#!/usr/bin/env bash
# spiralux-render saves the film it draws as a film file, and loading that
# file gives back frames byte-identical to the frame files of the drawing;
# the film options that contradict each other exit with 2.
set -euo pipefail
render=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/drawn" "$work/loaded"

"$render" --film 5 --zoom 15 --size 120x90 --frames "$work/drawn/ZOOM.BMP" --save-film "$work/zoom.flm"
"$render" --load-film "$work/zoom.flm" --frames "$work/loaded/ZOOM.BMP" -o "$work/first.bmp"
"$render" --load-film "$work/zoom.flm" -o "$work/third.bmp" --frame 2
for k in 001 002 003 004 005; do
  cmp "$work/drawn/ZOOM$k.BMP" "$work/loaded/ZOOM$k.BMP"
done
[ ! -e "$work/loaded/ZOOM006.BMP" ]
cmp "$work/first.bmp" "$work/drawn/ZOOM001.BMP"
cmp "$work/third.bmp" "$work/drawn/ZOOM003.BMP"

# A film exported as it is drawn is the film exported from its film file.
"$render" --film 5 --zoom 15 --size 120x90 --export-film "$work/drawn.gif"
"$render" --load-film "$work/zoom.flm" --export-film "$work/loaded.gif"
cmp "$work/drawn.gif" "$work/loaded.gif"

# Loading and saving again writes the same film file.
"$render" --load-film "$work/zoom.flm" --save-film "$work/again.flm"
cmp "$work/zoom.flm" "$work/again.flm"

expect() {  # expect CODE TEXT -- ARGS...: the exit code and a word of the message
  local want=$1 text=$2; shift 3
  set +e
  "$render" "$@" 2>"$work/err"; local code=$?
  set -e
  if [ "$code" != "$want" ] || ! grep -q -- "$text" "$work/err"; then
    echo "spiralux-render $*: exit $code, wanted $want with '$text':"; cat "$work/err"; exit 1
  fi
}
expect 1 'Unable to open file' -- --load-film "$work/none.flm" -o "$work/x.bmp"
printf 'not a film\n' >"$work/text.flm"
expect 1 'Unrecognized file format' -- --load-film "$work/text.flm" -o "$work/x.bmp"
expect 1 'has no frame 7' -- --load-film "$work/zoom.flm" -o "$work/x.bmp" --frame 7
expect 2 'cannot be combined with --film' -- --load-film "$work/zoom.flm" --film 3 -o "$work/x.bmp"
expect 2 '--save-film needs --film' -- --save-film "$work/x.flm"
expect 2 '--frame needs --load-film' -- --frame 1 -o "$work/x.bmp"
expect 2 '--frame needs -o' -- --load-film "$work/zoom.flm" --frame 1 --frames "$work/loaded/Z.BMP"
[ ! -e "$work/x.bmp" ]
echo "film files: round trip and refusals as expected"
