#!/usr/bin/env bash
# The Deep Zoom film of the deep tests' boundary point (the Misiurewicz point
# of tests/support/mpfr_reference.h, here to 60 digits), 500 frames from
# width 3 to 4.4e-23 at 10 %, frames 301 to 500 below the extended-precision
# limit, drawn in four --frame-range pieces, each its own process (as on four
# machines): the frame files are byte-identical to those of one whole run,
# and --join-frames makes them a film file byte-identical to the whole run's.
# Each piece computes the reference orbit of the whole film's deepest frame:
# a piece computing the orbit of one of its own frames, at that frame's
# precision, draws other bits here (the orbit of this point repels, so the
# last bits of its doubles follow the precision; its length alone does not
# change a bit).
set -euo pipefail
render=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
film=(--deep-zoom on --centre -0.228155493653961819214572014099126006737398351174508032379598
      1.11514250803993735974576463631501406818877809046795460362747 --width 3 --film 500 --zoom 10 --size 48x36)
mkdir -p "$work/whole" "$work/pieces"

"$render" "${film[@]}" --frames "$work/whole/ZOOM.BMP" --save-film "$work/whole.flm"
pids=()
for range in 1-320 321-360 361-430 431-500; do
  "$render" "${film[@]}" --frame-range "$range" --frames "$work/pieces/ZOOM.BMP" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done

ls "$work/whole" >"$work/whole.txt"
ls "$work/pieces" >"$work/pieces.txt"
diff "$work/whole.txt" "$work/pieces.txt"
[ "$(wc -l <"$work/whole.txt")" = 500 ]
differing=0
for f in "$work"/whole/*; do
  cmp -s "$f" "$work/pieces/$(basename "$f")" || { echo "$(basename "$f") differs"; differing=$((differing + 1)); }
done
[ "$differing" = 0 ] || { echo "$differing frames of the pieces differ from the whole run's"; exit 1; }
echo "500 frames, identical"

"$render" "${film[@]}" --join-frames "$work/pieces/ZOOM.BMP" --save-film "$work/joined.flm"
cmp "$work/whole.flm" "$work/joined.flm"
echo "joined film file identical"
