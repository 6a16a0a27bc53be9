#!/usr/bin/env bash
# What a desktop user expects beyond the menus, under openbox: F11 fills the
# screen with the picture drawn at the screen's size (the same pixels as
# spiralux-render at that size) and F11 or Esc return to the window as it was;
# Options > Status Bar adds a line below the picture, which keeps its pixels,
# and the line follows the pointer; with Options > Fit to Window a resized
# and a maximised window are drawn at their new client sizes, as
# spiralux-render draws those sizes.
set -euo pipefail
export SPIRALUX=$1 RENDER=$2 HELPERS=$(dirname "$0")/desktop_session.sh
source "$HELPERS"
require_tools xvfb-run xdotool xwininfo import compare identify openbox wmctrl xclip
export WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$RENDER" --example 1 --size 340x250 -o "$WORK/first.bmp"
"$RENDER" --example 1 --size 1024x768 -o "$WORK/screen.bmp"

cat > "$WORK/session.sh" <<'SCRIPT'
#!/usr/bin/env bash
set -uo pipefail
source "$HELPERS"
export QT_QPA_PLATFORM=xcb
start_window_manager || exit 1
"$SPIRALUX" &
program=$!
trap 'kill $program 2>/dev/null; true' EXIT
window=$(find_window '^Spiralux$') || { echo "no main window"; exit 1; }
wait_for_picture "$window" "$WORK/first.bmp" "$WORK/first.png" || exit 1
window_geometry "$window"
X0=$X Y0=$Y W0=$WIDTH H0=$HEIGHT
menuBar=$((HEIGHT - 250))
echo "window ${WIDTH}x${HEIGHT}+$X+$Y (menu bar $menuBar)"
same_place() {
  window_geometry "$window"
  [ "$X $Y $WIDTH $HEIGHT" = "$X0 $Y0 $W0 $H0" ] ||
    { echo "$1: the window is at ${WIDTH}x${HEIGHT}+$X+$Y, not ${W0}x${H0}+$X0+$Y0"; return 1; }
}

# F11 and back, then F11 and Esc.
for leave in F11 Escape; do
  xdotool windowactivate --sync "$window"; sleep 0.3
  xdotool key F11
  wait_for_picture "$window" "$WORK/screen.bmp" "$WORK/screen.png" || { echo "F11: not the screen-sized picture"; exit 1; }
  window_geometry "$window"
  [ "$X $Y $WIDTH $HEIGHT" = "0 0 1024 768" ] || { echo "F11: the window is ${WIDTH}x${HEIGHT}+$X+$Y"; exit 1; }
  xdotool key "$leave"
  wait_for_picture "$window" "$WORK/first.bmp" "$WORK/back.png" || { echo "$leave: not the window's picture again"; exit 1; }
  same_place "$leave" || exit 1
  echo "F11 and $leave: full screen and back"
done

# Options > Status Bar: a line below the picture, which stays where it was.
xdotool windowactivate --sync "$window"; sleep 0.3
xdotool key alt+o; sleep 0.4; xdotool key b; sleep 1
window_geometry "$window"
status=$((HEIGHT - H0))
[ "$status" -gt 10 ] || { echo "the status bar took $status rows"; exit 1; }
import -window root -crop "340x250+$X+$((Y + menuBar))" +repage "$WORK/with-status.png"
[ "$(compare -metric AE "$WORK/with-status.png" "$WORK/first.bmp" null: 2>&1 || true)" = "0" ] ||
  { echo "the picture changed when the status bar came"; exit 1; }
status_shot() {
  xdotool mousemove $((X + $1)) $((Y + menuBar + $2)); sleep 0.5
  import -window root -crop "${WIDTH}x${status}+$X+$((Y + HEIGHT - status))" +repage "$WORK/$3.png"
}
status_shot 10 10 a; status_shot 300 200 b; status_shot 10 10 c
[ "$(identify -format '%k' "$WORK/a.png")" -gt 1 ] || { echo "the status bar shows no text"; exit 1; }
[ "$(compare -metric AE "$WORK/a.png" "$WORK/b.png" null: 2>&1 || true)" != "0" ] ||
  { echo "the status bar does not follow the pointer"; exit 1; }
[ "$(compare -metric AE "$WORK/a.png" "$WORK/c.png" null: 2>&1 || true)" = "0" ] ||
  { echo "the status bar shows another text for the same pixel"; exit 1; }
xdotool key alt+o; sleep 0.4; xdotool key b; sleep 1
same_place "Status Bar off" || exit 1
echo "status bar: below the picture, follows the pointer"

# Options > Fit to Window, then a resize by hand and a maximise: each drawn
# at the new client size. The maximised picture is read from the clipboard
# (Image > Copy), wherever the window manager left the frame.
xdotool key alt+o; sleep 0.4; xdotool key f; sleep 0.5
fitted() {  # waits until the window is idle at a new width and its picture is drawn at its client size
  local before=$1 size
  for _ in $(seq 1 150); do
    window_geometry "$window"
    [ "$WIDTH" != "$before" ] && [ "$(window_title "$window")" = "Spiralux" ] && break
    sleep 0.2
  done
  sleep 1
  wait_for_title "$window" "Spiralux" || return 1
  window_geometry "$window"
  size="${WIDTH}x$((HEIGHT - menuBar))"
  echo "fitted: window ${WIDTH}x${HEIGHT}+$X+$Y, picture $size"
  "$RENDER" --example 1 --size "$size" -o "$WORK/fitted.bmp"
  xdotool windowactivate --sync "$window"; sleep 0.3
  xdotool key ctrl+c; sleep 0.5
  xclip -selection clipboard -t image/bmp -o > "$WORK/copied.bmp" 2>/dev/null
  [ "$(identify -format '%wx%h' "$WORK/copied.bmp" 2>/dev/null)" = "$size" ] ||
    { echo "the picture is $(identify -format '%wx%h' "$WORK/copied.bmp" 2>/dev/null), not $size"; return 1; }
  [ "$(compare -metric AE "$WORK/copied.bmp" "$WORK/fitted.bmp" null: 2>&1 || true)" = "0" ] ||
    { echo "the picture is not spiralux-render's at $size"; return 1; }
}
xdotool windowsize "$window" 500 $((300 + menuBar))
fitted "$W0" || { echo "Fit to Window: a resize by hand"; exit 1; }
wait_for_picture "$window" "$WORK/fitted.bmp" "$WORK/resized.png" || { echo "Fit to Window: not shown after a resize"; exit 1; }
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
fitted 500 || { echo "Fit to Window: a maximise"; exit 1; }
echo "Fit to Window: resized and maximised windows show spiralux-render's pictures at their sizes"
SCRIPT
chmod +x "$WORK/session.sh"
SCREEN=1024x768 run_sessions "$WORK/session.sh"
