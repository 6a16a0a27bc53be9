#!/usr/bin/env bash
# Deep Zoom on the desktop: a place 1e-30 wide in a location file with
# deep-zoom = on, opened by the desktop program (spiralux PLACE.sxloc), shows
# pixel for pixel what spiralux-render --deep-zoom on draws of the same place;
# a film of it made on the desktop (Film > Parameters: 4 frames, 20 %, the
# detail not kept, Generate Film; Image > Start drawing) and saved through
# Film > Save Film As holds the frames spiralux-render --film 4 --zoom 20
# --keep-detail off draws, byte for byte.
set -euo pipefail
export SPIRALUX=$1 RENDER=$2 HELPERS=$(dirname "$0")/desktop_session.sh
source "$HELPERS"
require_tools xvfb-run xdotool import compare cmp identify
export WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/drawn" "$WORK/loaded"
re=-0.743643887037158704752191506114774
im=0.131825904205311970493132056385139
cat > "$WORK/place.sxloc" <<PLACE
spiralux-location 1
# the spiral valley, 1e-30 wide (a minibrot at the centre): below the extended-precision limit
centre-re = $re
centre-im = $im
width = 1e-30
iterations = 50000
deep-zoom = on
size = 340x250
PLACE
place=(--deep-zoom on --centre "$re" "$im" --width 1e-30 --size 340x250)
"$RENDER" "${place[@]}" --iterations 50000 -o "$WORK/render.bmp"
"$RENDER" "${place[@]}" --iterations 50000 --film 4 --zoom 20 --keep-detail off --frames "$WORK/drawn/ZOOM.BMP"
# Not one colour: the bound reaches the minibrot and the spirals around it.
[ "$(identify -format %k "$WORK/render.bmp")" -gt 100 ]

cat > "$WORK/session.sh" <<'SCRIPT'
#!/usr/bin/env bash
set -uo pipefail
source "$HELPERS"
export QT_QPA_PLATFORM=xcb
rm -f "$WORK/desktop.flm"
"$SPIRALUX" "$WORK/place.sxloc" &
trap "kill $! 2>/dev/null || true" EXIT
window=$(find_window '^Spiralux$') || { echo "no main window"; exit 1; }
wait_for_picture "$window" "$WORK/render.bmp" "$WORK/shown.png" || { echo "the deep place differs"; exit 1; }
echo "the deep place is the render tool's"
xdotool windowfocus --sync "$window"; sleep 0.5

# Film > Parameters: Generate Film, 4 frames, 20 %, the detail level not
# kept, so that every frame has the place's 50000 iterations.
set_film_parameters 4 20 detail-off
xdotool windowfocus --sync "$window"; sleep 0.5

# Image > Start drawing: the film's last frame stays in view.
xdotool key alt+i; sleep 1
xdotool key Return
wait_for_picture "$window" "$WORK/drawn/ZOOM004.BMP" "$WORK/shown.png" || { echo "no deep film drawn"; exit 1; }
wait_for_title "$window" "Spiralux" || exit 1
echo "film drawn"

# Film > Save Film As through the file dialog.
save_film_as "$WORK/desktop.flm" || exit 1
echo "film saved"
SCRIPT
chmod +x "$WORK/session.sh"
run_sessions "$WORK/session.sh"

"$RENDER" --load-film "$WORK/desktop.flm" --frames "$WORK/loaded/ZOOM.BMP"
for k in 001 002 003 004; do
  cmp "$WORK/drawn/ZOOM$k.BMP" "$WORK/loaded/ZOOM$k.BMP"
done
[ ! -e "$WORK/loaded/ZOOM005.BMP" ]
echo "the desktop's deep film holds the frames spiralux-render draws"
