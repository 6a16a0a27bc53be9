#!/usr/bin/env bash
# File > Recent Locations as a user meets it: a place saved with Save
# Location, then another opened, is the second entry of the submenu; chosen
# with the keyboard (Alt+F, R, 2) it shows, pixel for pixel, what
# spiralux-render --location draws from the saved file.
set -euo pipefail
export SPIRALUX=$1 RENDER=$2 HELPERS=$(dirname "$0")/desktop_session.sh
source "$HELPERS"
require_tools xvfb-run xdotool import compare
export WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cat > "$WORK/other.sxloc" <<PLACE
spiralux-location 1
centre-re = -0.7453
centre-im = 0.1127
width = 0.0065
iterations = 300
PLACE
"$RENDER" -o "$WORK/default.bmp"
"$RENDER" --location "$WORK/other.sxloc" -o "$WORK/other.bmp"

cat > "$WORK/session.sh" <<'SCRIPT'
#!/usr/bin/env bash
set -uo pipefail
source "$HELPERS"
export QT_QPA_PLATFORM=xcb
start_window_manager || exit 1
rm -f "$WORK/saved.sxloc"
"$SPIRALUX" &
trap "kill $! 2>/dev/null || true" EXIT
window=$(find_window '^Spiralux$') || { echo "no main window"; exit 1; }
wait_for_picture "$window" "$WORK/default.bmp" "$WORK/default.png" || { echo "the first picture differs"; exit 1; }
# The list is empty: the submenu holds one grayed item, and choosing it does nothing.
xdotool windowactivate --sync "$window"; sleep 0.3
xdotool key alt+f; sleep 1
xdotool key r; sleep 1
import -window root "$WORK/empty_menu.png"
xdotool key Escape Escape Escape; sleep 0.5
xdotool windowactivate --sync "$window"; sleep 0.3
xdotool key alt+f; sleep 1
xdotool key l                           # Save &Location...
type_file_name "$WORK/saved.sxloc" || exit 1
xdotool key Return
wait_for_file "$WORK/saved.sxloc" || { echo "no location saved"; exit 1; }
"$RENDER" --location "$WORK/saved.sxloc" -o "$WORK/saved.bmp"
sleep 0.5
xdotool windowactivate --sync "$window"; sleep 0.3
xdotool key alt+f; sleep 1
xdotool key o                           # &Open Location...
type_file_name "$WORK/other.sxloc" || exit 1
xdotool key Return
wait_for_picture "$window" "$WORK/other.bmp" "$WORK/other.png" || { echo "the place opened differs"; exit 1; }
sleep 0.5
# Newest first: other.sxloc is &1, saved.sxloc &2.
xdotool windowactivate --sync "$window"; sleep 0.3
xdotool key alt+f; sleep 1
xdotool key r; sleep 1                  # &Recent Locations
import -window root "$WORK/recent_menu.png"
xdotool key 2
wait_for_picture "$window" "$WORK/saved.bmp" "$WORK/chosen.png" || { echo "the recent place chosen differs"; exit 1; }
first=$(head -n 1 "$XDG_CONFIG_HOME/spiralux/recent")
[ "$first" = "$WORK/saved.sxloc" ] || { echo "the place opened is not first in the list: $first"; exit 1; }
echo "the recent place chosen is shown"
SCRIPT
chmod +x "$WORK/session.sh"
run_sessions "$WORK/session.sh"
