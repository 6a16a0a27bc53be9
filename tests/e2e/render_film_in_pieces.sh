#!/usr/bin/env bash
# A film drawn in three --frame-range pieces side by side (GNU parallel, as
# on three machines) gives frame files byte-identical to those of one whole
# run, named as the whole run names them; --join-frames makes them a film
# file byte-identical to the whole run's. Frame files that do not make the
# film (one missing, another size, other colours) are refused.
set -euo pipefail
render=$1
command -v parallel >/dev/null || { echo "SKIP: GNU parallel is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
film=(--example 2 --film 12 --zoom 15 --size 160x120 --colours 16)
mkdir -p "$work/whole" "$work/pieces"

"$render" "${film[@]}" --frames "$work/whole/ZOOM.BMP" --save-film "$work/whole.flm"
parallel --will-cite --halt now,fail=1 --jobs 3 "$render" "${film[@]}" --frame-range {} --frames "$work/pieces/ZOOM.BMP" \
  ::: 1-4 5-8 9-12

ls "$work/whole" >"$work/whole.txt"
ls "$work/pieces" >"$work/pieces.txt"
diff "$work/whole.txt" "$work/pieces.txt"
[ "$(wc -l <"$work/whole.txt")" = 12 ]
for f in "$work"/whole/*; do cmp "$f" "$work/pieces/$(basename "$f")"; done
echo "12 frames, identical"

"$render" "${film[@]}" --join-frames "$work/pieces/ZOOM.BMP" --save-film "$work/joined.flm"
cmp "$work/whole.flm" "$work/joined.flm"
echo "joined film file identical"

# Refusals: exit 1, a message naming the file, no film file written.
refused() {
  local expected=$1; shift
  set +e
  "$render" "$@" --save-film "$work/refused.flm" 2>"$work/err"; code=$?
  set -e
  cat "$work/err"
  [ "$code" = 1 ] && grep -q "$expected" "$work/err" && [ ! -e "$work/refused.flm" ] ||
    { echo "not refused as expected (\"$expected\"): exit code $code"; return 1; }
}
refused "ZOOM001.BMP has other colours" --example 2 --film 12 --zoom 15 --size 160x120 --join-frames "$work/pieces/ZOOM.BMP"
refused "is 160x120, the film 160x100" --example 2 --film 12 --size 160x100 --colours 16 --join-frames "$work/pieces/ZOOM.BMP"
rm "$work/pieces/ZOOM007.BMP"
refused "ZOOM007.BMP is missing" "${film[@]}" --join-frames "$work/pieces/ZOOM.BMP"
refused "ZOOM007.BMP is missing (frame 7; frame 8 is there)" --example 2 --zoom 15 --size 160x120 --colours 16 \
  --join-frames "$work/pieces/ZOOM.BMP"
echo "refusals as expected"
