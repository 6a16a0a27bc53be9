#!/usr/bin/env bash
# Film > Export Film's memory and the MP4's quality, through spiralux-render:
# a 50-frame 1600 x 962 zoom film is drawn and saved once, then loaded and
#  - written as nothing more (the film alone: the baseline memory),
#  - exported as MP4 and as GIF: the peak memory beyond the baseline, in frames;
#  - the MP4 decoded again: PSNR of each frame against the film's own frames
#    (mean and lowest), at the default quality and at --mp4-quality 18.
# Usage: export_memory_quality.sh path/to/spiralux-render [frames] [WxH]
set -euo pipefail
RENDER=$1 FRAMES=${2:-50} SIZE=${3:-1600x962}
for tool in ffmpeg compare /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "export_memory_quality: $tool is missing, skipped"; exit 0; }
done
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir "$WORK/frames"
"$RENDER" --size "$SIZE" --film "$FRAMES" --centre -0.7436439 0.1318259 --frames "$WORK/frames/F.BMP" \
  --save-film "$WORK/film.flm" -o "$WORK/last.bmp"
frameBytes=$(( $(stat -c %s "$WORK/frames/F001.BMP") ))
peak() {  # peak resident memory in MB of the command
  /usr/bin/time -f '%M' -o "$WORK/rss" "$@" >/dev/null
  echo $(( $(cat "$WORK/rss") / 1024 ))
}
base=$(peak "$RENDER" --load-film "$WORK/film.flm" -o "$WORK/first.bmp")
echo "film of $FRAMES frames at $SIZE: $((frameBytes / 1024)) KB a frame; loaded alone: $base MB"
for kind in gif mp4; do
  mb=$(peak "$RENDER" --load-film "$WORK/film.flm" --pong off --export-film "$WORK/film.$kind")
  echo "export $kind: peak $mb MB, $((mb - base)) MB beyond the film ($(( (mb - base) * 1024 * 1024 / frameBytes )) frames)"
done
psnr() {  # mean and lowest PSNR of the MP4's frames against the frame files
  rm -f "$WORK"/decoded*.png
  ffmpeg -v error -i "$1" -vsync 0 "$WORK/decoded%03d.png"
  local total=0 lowest=999 k value
  for k in $(seq -f %03g 1 "$FRAMES"); do
    value=$(compare -metric PSNR "$WORK/frames/F$k.BMP" "$WORK/decoded$k.png" null: 2>&1 || true)
    total=$(echo "$total + $value" | bc -l)
    lowest=$(echo "if ($value < $lowest) $value else $lowest" | bc -l)
  done
  printf 'mean %.1f dB, lowest %.1f dB' "$(echo "$total / $FRAMES" | bc -l)" "$lowest"
}
echo "MP4 at the default quality (12): $(psnr "$WORK/film.mp4")"
"$RENDER" --load-film "$WORK/film.flm" --pong off --export-film "$WORK/film18.mp4" --mp4-quality 18 >/dev/null
echo "MP4 at --mp4-quality 18: $(psnr "$WORK/film18.mp4")"
