#!/usr/bin/env bash
# A Deep Zoom film from 1e-12 to 2e-26 wide, most of its frames below the
# extended-precision limit, drawn in three --frame-range pieces, each its own
# process (as on three machines): the frame files are byte-identical to those
# of one whole run, and --join-frames makes them a film file byte-identical
# to the whole run's. Each piece computes the reference orbit of the whole
# film's deepest frame, not one of its own frames.
set -euo pipefail
render=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
film=(--deep-zoom on --centre -0.743643887037158704752191506114774 0.131825904205311970493132056385139
      --width 1e-12 --film 300 --zoom 10 --size 64x48 --colours 64)
mkdir -p "$work/whole" "$work/pieces"

"$render" "${film[@]}" --frames "$work/whole/ZOOM.BMP" --save-film "$work/whole.flm"
pids=()
for range in 1-100 101-200 201-300; do
  "$render" "${film[@]}" --frame-range "$range" --frames "$work/pieces/ZOOM.BMP" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done

ls "$work/whole" >"$work/whole.txt"
ls "$work/pieces" >"$work/pieces.txt"
diff "$work/whole.txt" "$work/pieces.txt"
[ "$(wc -l <"$work/whole.txt")" = 300 ]
differing=0
for f in "$work"/whole/*; do
  cmp -s "$f" "$work/pieces/$(basename "$f")" || { echo "$(basename "$f") differs"; differing=$((differing + 1)); }
done
[ "$differing" = 0 ] || { echo "$differing frames of the pieces differ from the whole run's"; exit 1; }
echo "300 frames, identical"

"$render" "${film[@]}" --join-frames "$work/pieces/ZOOM.BMP" --save-film "$work/joined.flm"
cmp "$work/whole.flm" "$work/joined.flm"
echo "joined film file identical"
