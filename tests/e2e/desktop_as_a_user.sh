#!/usr/bin/env bash
# The desktop program as a user meets it, under a window manager (openbox) on
# a 1600 x 1000 screen: the first window is centred on that screen; Back after
# a zoom draws the first picture again, pixel for pixel; screenshots taken
# while a 20-frame film is drawn at 800 x 600 each show a whole frame of it;
# a zoom from a 1400 x 900 window is not cut to a smaller screen's limits.
set -euo pipefail
export SPIRALUX=$1 RENDER=$2 HELPERS=$(dirname "$0")/desktop_session.sh
source "$HELPERS"
require_tools xvfb-run xdotool xprop xwininfo import compare identify openbox
export WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$RENDER" --example 1 --size 340x250 -o "$WORK/first.bmp"
mkdir "$WORK/frames"
"$RENDER" --size 800x600 --film 20 --frames "$WORK/frames/F.BMP" -o "$WORK/film-end.bmp"

cat > "$WORK/session.sh" <<'SCRIPT'
#!/usr/bin/env bash
set -uo pipefail
source "$HELPERS"
export QT_QPA_PLATFORM=xcb
start_window_manager || exit 1
# One drawing thread: the film must last long enough for several screenshots
# however many cores the machine has (the pixels do not depend on it).
SPIRALUX_THREADS=1 "$SPIRALUX" &
program=$!
trap 'kill $program 2>/dev/null; true' EXIT
window=$(find_window '^Spiralux$') || { echo "no main window"; exit 1; }
wait_for_picture "$window" "$WORK/first.bmp" "$WORK/first.png" || exit 1
window_geometry "$window"
menuBar=$((HEIGHT - 250))
echo "first window ${WIDTH}x${HEIGHT}+$X+$Y (menu bar $menuBar)"
# Centred on the 1600 x 1000 screen: the picture's middle near the screen's.
middleX=$((X + WIDTH / 2)) middleY=$((Y + HEIGHT - 125))
[ $((middleX - 800)) -le 20 ] && [ $((800 - middleX)) -le 20 ] &&
  [ $((middleY - 500)) -le 60 ] && [ $((500 - middleY)) -le 60 ] ||
  { echo "the picture's middle ($middleX, $middleY) is not the screen's (800, 500)"; exit 1; }

# Zoom by a drag (Autozoom and Autostart, same window), then Back: the first picture again.
xdotool windowactivate --sync "$window"; sleep 0.5
top=$((Y + HEIGHT - 250))
xdotool mousemove $((X + 60)) $((top + 60)) mousedown 1; sleep 0.2
xdotool mousemove $((X + 120)) $((top + 90)); sleep 0.2
xdotool mousemove $((X + 180)) $((top + 120)); sleep 0.2
xdotool mouseup 1
sleep 1
wait_for_title "$window" "Spiralux" || exit 1
window_geometry "$window"
echo "zoomed window ${WIDTH}x${HEIGHT}"
[ "$HEIGHT" != $((250 + menuBar)) ] || { echo "the drag did not zoom"; exit 1; }
xdotool windowactivate --sync "$window"; sleep 0.3
xdotool key alt+Left
sleep 1
wait_for_title "$window" "Spiralux" || exit 1
wait_for_picture "$window" "$WORK/first.bmp" "$WORK/back.png" || { echo "Back did not draw the first picture"; exit 1; }

# A film of 20 frames at 800 x 600: every screenshot while it is drawn shows a whole frame.
xdotool windowsize "$window" 800 $((600 + menuBar)); sleep 1
xdotool windowactivate --sync "$window"; sleep 0.3
# Image > Generate Film by its letter.
xdotool key alt+i; sleep 0.5; xdotool key f; sleep 0.5
xdotool key alt+i; sleep 0.5; xdotool key Return             # Image > Start drawing
shots=0
for i in $(seq 1 2000); do
  before=$(window_title "$window")
  [ $((i % 500)) = 1 ] && echo "title: $before"
  case "$before" in "Spiralux - Frame 1"|"Spiralux - Frame 2") continue;; "Spiralux - Frame "*) ;; *)
    [ $shots -gt 0 ] && break; sleep 0.01; continue;; esac
  window_geometry "$window"
  import -window root -crop "800x600+$X+$((Y + HEIGHT - 600))" +repage "$WORK/shot$shots.png"
  after=$(window_title "$window")
  case "$after" in "Spiralux - Frame "*) shots=$((shots + 1));; esac
  echo "screenshot during '$before' .. '$after'"
  [ $shots -ge 3 ] && break
done
[ $shots -ge 2 ] || { echo "fewer than two screenshots while the film was drawn"; exit 1; }
for k in $(seq 0 $((shots - 1))); do
  match=""
  for frame in "$WORK"/frames/F*.BMP; do
    [ "$(compare -metric AE "$WORK/shot$k.png" "$frame" null: 2>&1 || true)" = "0" ] && { match=$frame; break; }
  done
  [ -n "$match" ] || { echo "screenshot $k shows no whole frame of the film"; exit 1; }
  echo "screenshot $k shows $(basename "$match")"
done
wait_for_title "$window" "Spiralux" || exit 1
xdotool windowactivate --sync "$window"; sleep 0.3
xdotool key alt+i; sleep 0.5; xdotool key f; sleep 0.3; xdotool key Return; sleep 0.5  # Generate Film off

# From a 1400 x 900 window, a 150 x 100 drag gives a 1350 x 900 picture, within the screen.
xdotool windowsize "$window" 1400 $((900 + menuBar)); sleep 1
xdotool windowactivate --sync "$window"; sleep 0.3
xdotool key alt+i; sleep 0.5; xdotool key Return; sleep 1
wait_for_title "$window" "Spiralux" || exit 1
window_geometry "$window"
echo "large window ${WIDTH}x${HEIGHT}+$X+$Y"
top=$((Y + HEIGHT - 900))
xdotool mousemove $((X + 600)) $((top + 400)) mousedown 1; sleep 0.2
xdotool mousemove $((X + 680)) $((top + 450)); sleep 0.2
xdotool mousemove $((X + 750)) $((top + 500)); sleep 0.2
xdotool mouseup 1
sleep 1
wait_for_title "$window" "Spiralux" || exit 1
window_geometry "$window"
echo "zoomed from 1400 x 900: ${WIDTH}x${HEIGHT}+$X+$Y"
[ "$WIDTH" = 1350 ] && [ $((HEIGHT - menuBar)) = 900 ] || { echo "the picture is not 1350 x 900"; exit 1; }
[ $((Y + HEIGHT)) -le 1000 ] && [ $((X + WIDTH)) -le 1600 ] || { echo "the window leaves the screen"; exit 1; }

# Zooms into new windows, twice: the window manager places each new instance,
# so the second does not open on top of the first.
xdotool windowactivate --sync "$window"; sleep 0.3
xdotool key alt+o; sleep 0.5; xdotool key z; sleep 0.5; xdotool key n; sleep 0.5
drag() {  # window, then the corners relative to its client area's top-left
  window_geometry "$1"
  local top=$((Y + HEIGHT - $6))
  xdotool mousemove $((X + $2)) $((top + $3)) mousedown 1; sleep 0.2
  xdotool mousemove $((X + ($2 + $4) / 2)) $((top + ($3 + $5) / 2)); sleep 0.2
  xdotool mousemove $((X + $4)) $((top + $5)); sleep 0.2
  xdotool mouseup 1
}
drag "$window" 600 400 750 500 900
first=$(find_window '^Spiralux - zoom 1$') || { echo "no first new instance"; exit 1; }
children="$(xdotool getwindowpid "$first")"
trap 'kill $program $children 2>/dev/null; true' EXIT
wait_for_title "$first" "Spiralux - zoom 1" || exit 1
sleep 1
window_geometry "$first"
firstAt="$X,$Y"
drag "$first" 100 100 300 250 "$((HEIGHT - menuBar))"
second=$(find_window '^Spiralux - zoom 2$') || { echo "no second new instance"; exit 1; }
children="$children $(xdotool getwindowpid "$second")"
sleep 1
window_geometry "$second"
echo "new instances at $firstAt and $X,$Y"
[ "$firstAt" != "$X,$Y" ] || { echo "the second new instance opened on top of the first"; exit 1; }
exit 0
SCRIPT
chmod +x "$WORK/session.sh"
SCREEN=1600x1000 run_sessions "$WORK/session.sh"
