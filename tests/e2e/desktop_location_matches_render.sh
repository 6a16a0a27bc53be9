#!/usr/bin/env bash
# A deep place (a centre of a thousand digits) in a location file: the desktop
# program started with it (spiralux PLACE.sxloc) shows, pixel for pixel, the
# picture spiralux-render --location draws; Image > Copy Location puts every
# digit on the clipboard as text, and Image > Paste Location in a second
# instance draws the same picture.
set -euo pipefail
export SPIRALUX=$1 RENDER=$2 HELPERS=$(dirname "$0")/desktop_session.sh
source "$HELPERS"
require_tools xvfb-run xdotool import compare xclip
export WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
digits=$(printf '%s' "$(seq 1000 | md5sum | cut -c1-32)" | tr 'a-f' '0-5')
export CENTRE="-0.74364388703715870475219150611477$(for _ in $(seq 1 30); do printf '%s' "$digits"; done)"
cat > "$WORK/place.sxloc" <<PLACE
spiralux-location 1
# a place from the spiral valley
centre-re = $CENTRE
centre-im = 0.131825904205311970493132056385139
width = 0.000012
iterations = 999
algorithm = exact
size = 340x250
PLACE
"$RENDER" --location "$WORK/place.sxloc" -o "$WORK/render.bmp"
"$RENDER" -o "$WORK/default.bmp"

cat > "$WORK/session.sh" <<'SCRIPT'
#!/usr/bin/env bash
set -uo pipefail
source "$HELPERS"
export QT_QPA_PLATFORM=xcb
start_window_manager || exit 1
"$SPIRALUX" "$WORK/place.sxloc" &
first=$!
trap "kill $first 2>/dev/null || true" EXIT
one=$(find_window '^Spiralux$') || { echo "no main window"; exit 1; }
wait_for_picture "$one" "$WORK/render.bmp" "$WORK/first.png" || { echo "the opened place differs"; exit 1; }
xdotool windowactivate --sync "$one"; sleep 0.5
xdotool key alt+i; sleep 1
xdotool key l; sleep 1                  # Copy &Location
xclip -o -selection clipboard > "$WORK/clip.txt" 2>/dev/null
grep -qx "centre-re = $CENTRE" "$WORK/clip.txt" || { echo "the clipboard lacks the centre:"; head -c 300 "$WORK/clip.txt"; exit 1; }
# The second instance opens where the first is (both are the same size), so it
# starts only now: the screenshots above are of the first alone.
"$SPIRALUX" &
second=$!
trap "kill $first $second 2>/dev/null || true" EXIT
for _ in $(seq 1 100); do
  two=$(xdotool search --pid "$second" --onlyvisible --name '^Spiralux$' 2>/dev/null | head -n 1)
  [ -n "$two" ] && break
  sleep 0.2
done
[ -n "$two" ] || { echo "no second window"; exit 1; }
# Paste Location waits for no picture: the second's own first picture ends first.
wait_for_picture "$two" "$WORK/default.bmp" "$WORK/default.png" || { echo "the second's first picture differs"; exit 1; }
xdotool windowactivate --sync "$two"; sleep 0.5
xdotool key alt+i; sleep 1
xdotool key p; sleep 1                  # &Paste Location
wait_for_picture "$two" "$WORK/render.bmp" "$WORK/second.png" || { echo "the pasted place differs"; exit 1; }
echo "both show the place"
SCRIPT
chmod +x "$WORK/session.sh"
run_sessions "$WORK/session.sh"
