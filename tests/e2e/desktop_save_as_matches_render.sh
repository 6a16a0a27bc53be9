#!/usr/bin/env bash
# File > Save as in the desktop program (through its real file dialog) writes
# the same bytes as spiralux-render for the same settings.
set -euo pipefail
export SPIRALUX=$1 RENDER=$2 HELPERS=$(dirname "$0")/desktop_session.sh
source "$HELPERS"
require_tools xvfb-run xdotool import compare cmp
export WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$RENDER" --example 1 --size 340x250 -o "$WORK/render.bmp"

cat > "$WORK/session.sh" <<'SCRIPT'
#!/usr/bin/env bash
set -uo pipefail
source "$HELPERS"
export QT_QPA_PLATFORM=xcb
rm -f "$WORK/saved.bmp"
"$SPIRALUX" &
trap "kill $! 2>/dev/null || true" EXIT
window=$(find_window '^Spiralux$') || { echo "no main window"; exit 1; }
# The File menu is grayed while the first picture is drawn.
wait_for_picture "$window" "$WORK/render.bmp" "$WORK/shown.png" || exit 1
xdotool windowfocus --sync "$window"; sleep 0.5
xdotool key alt+f; sleep 1
xdotool key Return                      # "Save as", the first item
type_file_name "$WORK/saved.bmp" || exit 1
xdotool key Return
wait_for_file "$WORK/saved.bmp"
sleep 0.5
cmp "$WORK/saved.bmp" "$WORK/render.bmp" && echo "identical files"
SCRIPT
chmod +x "$WORK/session.sh"
run_sessions "$WORK/session.sh"
