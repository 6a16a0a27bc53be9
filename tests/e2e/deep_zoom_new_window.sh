#!/usr/bin/env bash
# Options > Deep Zoom in the desktop program, passed on by Zoom to New Window:
# the child's command line carries the Deep Zoom group with the zoomed place,
# and its picture (above the limit, drawn as without the toggle) equals
# spiralux-render --settings-line of the same line.
set -euo pipefail
export SPIRALUX=$1 RENDER=$2 HELPERS=$(dirname "$0")/desktop_session.sh
source "$HELPERS"
require_tools xvfb-run xdotool import compare convert
export WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$RENDER" --example 1 --size 340x250 -o "$WORK/first.bmp"

cat > "$WORK/session.sh" <<'SCRIPT'
#!/usr/bin/env bash
set -uo pipefail
source "$HELPERS"
export QT_QPA_PLATFORM=xcb
"$SPIRALUX" &
parent=$!
child=""
trap 'kill $parent 2>/dev/null; [ -n "$child" ] && kill $child 2>/dev/null; true' EXIT
window=$(find_window '^Spiralux$') || { echo "no main window"; exit 1; }
wait_for_picture "$window" "$WORK/first.bmp" "$WORK/first.png" || exit 1
# Options > Deep Zoom (D&eep Zoom), then Options > Zoom to > New Window.
xdotool windowfocus --sync "$window"; sleep 0.5
xdotool key alt+o; sleep 1
xdotool key e; sleep 1
xdotool windowfocus --sync "$window"; sleep 0.5
xdotool key alt+o; sleep 1
xdotool key z; sleep 1
xdotool key n; sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
top=$((Y + HEIGHT - 250))
xdotool mousemove $((X + 10)) $((top + 20)) mousedown 1; sleep 0.2
xdotool mousemove $((X + 100)) $((top + 45)); sleep 0.2
xdotool mousemove $((X + 180)) $((top + 70)); sleep 0.2
xdotool mouseup 1
childWindow=$(find_window '^Spiralux - zoom 1$') || { echo "no window titled 'Spiralux - zoom 1'"; exit 1; }
child=$(xdotool getwindowpid "$childWindow")
line=$(tr '\0' '\n' < /proc/$child/cmdline | sed -n 2p)
echo "child $child started with: $line"
case "$line" in *" deep "*) ;; *) echo "the line carries no Deep Zoom group"; exit 1;; esac
"$RENDER" --settings-line "$line" -o "$WORK/expected.bmp" || exit 1
wait_for_picture "$childWindow" "$WORK/expected.bmp" "$WORK/child.png" || exit 1
SCRIPT
chmod +x "$WORK/session.sh"
run_sessions "$WORK/session.sh"
