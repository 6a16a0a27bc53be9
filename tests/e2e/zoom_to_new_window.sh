#!/usr/bin/env bash
# A running spiralux zooms into a new window: the child process starts with
# the settings line, takes the parent's (grey) palette from the clipboard, is
# titled "Spiralux - zoom 1", draws the zoomed area at once, and its picture
# equals spiralux-render --settings-line of the same line.
set -euo pipefail
export SPIRALUX=$1 RENDER=$2 HELPERS=$(dirname "$0")/desktop_session.sh
source "$HELPERS"
require_tools xvfb-run xdotool import compare convert
# Run in a given locale (LC_ALL), the test needs that locale installed.
if [ -n "${LC_ALL:-}" ]; then
  wanted=$(printf '%s' "$LC_ALL" | tr 'A-Z' 'a-z' | tr -d '-')
  locale -a | tr 'A-Z' 'a-z' | tr -d '-' | grep -qx "$wanted" ||
    { echo "the $LC_ALL locale is not installed (make deps generates it)"; exit 1; }
  echo "locale $LC_ALL"
fi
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
# The menus are grayed while the first picture is drawn.
wait_for_picture "$window" "$WORK/first.bmp" "$WORK/first.png" || exit 1
# Colors > Grey scale (the fifth item), then Options > Zoom to > New Window.
# Without a window manager the window must be given the keyboard focus; each
# step waits long enough for a busy machine to open the menu.
xdotool windowfocus --sync "$window"; sleep 0.5
xdotool key alt+c; sleep 1
xdotool key Down Down Down Down Return; sleep 1
xdotool windowfocus --sync "$window"; sleep 0.5
xdotool key alt+o; sleep 1
xdotool key z; sleep 1
xdotool key n; sleep 1
# Drag 170 x 50 pixels over the picture; Autozoom zooms when the button is released.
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
"$RENDER" --settings-line "$line" -o "$WORK/expected.bmp" || exit 1
wait_for_picture "$childWindow" "$WORK/expected.bmp" "$WORK/child.png" || exit 1
# The picture is grey: the parent's palette came through the clipboard.
saturation=$(convert "$WORK/child.png" -colorspace HSL -channel G -separate -format '%[fx:maxima]' info:)
echo "largest saturation: $saturation"
[ "$saturation" = "0" ] || { echo "the child's picture is not grey"; exit 1; }
# The child ends: the idle parent reaps it at once, no zombie is left.
kill "$child"
for _ in $(seq 1 50); do
  [ -d "/proc/$child" ] || break
  sleep 0.1
done
states=$(ps -o stat= --ppid "$parent" || true)
echo "children of the parent: ${states:-none}"
case "$states" in *Z*) echo "the ended child is a zombie"; exit 1;; esac
child=""
SCRIPT
chmod +x "$WORK/session.sh"
run_sessions "$WORK/session.sh"
