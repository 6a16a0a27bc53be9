#!/usr/bin/env bash
# The desktop program under Xvfb, through its real file dialog: File > Save as
# with the PNG type writes the PNG spiralux-render writes for the same
# settings; Film > Export Film of a 20-frame film (loaded with Film > Load
# Film) writes the GIF spiralux-render --export-film writes.
set -euo pipefail
export SPIRALUX=$1 RENDER=$2 HELPERS=$(dirname "$0")/desktop_session.sh
source "$HELPERS"
require_tools xvfb-run xdotool import compare cmp
export WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$RENDER" --example 1 --size 340x250 -o "$WORK/render.bmp"
"$RENDER" --example 1 --size 340x250 -o "$WORK/render.png"
"$RENDER" --example 1 --size 340x250 --film 20 --save-film "$WORK/film.flm" --export-film "$WORK/render.gif"

cat > "$WORK/session.sh" <<'SCRIPT'
#!/usr/bin/env bash
set -uo pipefail
source "$HELPERS"
export QT_QPA_PLATFORM=xcb
rm -f "$WORK/saved.png" "$WORK/film.gif" "$WORK/saved.bmp"
"$SPIRALUX" &
trap "kill $! 2>/dev/null || true" EXIT
window=$(find_window '^Spiralux$') || { echo "no main window"; exit 1; }
wait_for_picture "$window" "$WORK/render.bmp" "$WORK/shown.png" || exit 1

# Save as: the PNG type chosen in the dialog's type list, a name without an extension.
xdotool windowfocus --sync "$window"; sleep 0.5
xdotool key alt+f; sleep 1
xdotool key Return                               # "Save as", the first item
type_file_name "$WORK/saved" || exit 1
xdotool key Tab; sleep 0.3                       # to the list of types
xdotool key Down; sleep 0.5                      # "PNG Picture (*.png)"
xdotool key shift+Tab; sleep 0.3
xdotool key Return
for _ in $(seq 1 60); do [ -s "$WORK/saved.png" ] && break; sleep 0.2; done
sleep 0.5
cmp "$WORK/saved.png" "$WORK/render.png" || { echo "the saved PNG differs"; exit 1; }
echo "PNG identical"

# The film of 20 frames that spiralux-render drew, through Film > Load Film.
xdotool windowfocus --sync "$window"; sleep 0.3
xdotool key alt+l; sleep 0.8; xdotool key l
type_file_name "$WORK/film.flm" || exit 1
xdotool key Return; sleep 2

# Film > Export Film, to a GIF.
xdotool windowfocus --sync "$window"; sleep 0.3
xdotool key alt+l; sleep 0.8; xdotool key e
type_file_name "$WORK/film.gif" || exit 1
xdotool key Return
for _ in $(seq 1 100); do
  [ -s "$WORK/film.gif" ] && [ "$(xdotool getwindowname "$window")" = Spiralux ] && break
  sleep 0.2
done
cmp "$WORK/film.gif" "$WORK/render.gif" || { echo "the exported GIF differs"; exit 1; }
echo "GIF identical"
SCRIPT
chmod +x "$WORK/session.sh"
run_sessions "$WORK/session.sh"
