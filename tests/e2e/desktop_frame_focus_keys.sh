#!/usr/bin/env bash
# The desktop program under openbox on a 1600 x 1000 screen, one session:
#  - Options > Show Position puts the centre, to a thousandth of the width, in the title;
#  - F1 opens the help window and Esc closes it;
#  - a number out of range in Iterations and in Film Parameters: after the
#    warning's OK the keys go to the refused field of the dialog;
#  - Save as into /proc is refused, and the next Save as dialog (which opens in
#    /proc) answers and saves;
#  - Colors > Intensity: its number boxes take no typing and look it (not white);
#  - the frame's maximise (a double click on the title bar) puts the frame on
#    the whole screen, marked maximised; a second double click restores it;
#  - a zoom, Back (Alt+I B) and Forward (Alt+I O): each key leads to its item;
#  - a menu closed with one Esc: Alt+Left and Ctrl+C then work at once;
#  - in a window larger than the picture, a drag in the empty part selects
#    nothing: no zoom follows.
# Screenshots stay in the folder SPIRALUX_SCREENSHOTS names when it is set.
set -euo pipefail
export SPIRALUX=$1 RENDER=$2 HELPERS=$(dirname "$0")/desktop_session.sh
source "$HELPERS"
require_tools xvfb-run xdotool xwininfo xprop openbox import compare convert cmp xclip
export WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export SHOTS=${SPIRALUX_SCREENSHOTS:-$WORK/shots}
mkdir -p "$SHOTS"
"$RENDER" --size 340x250 -o "$WORK/default.bmp"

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
wait_for_picture "$window" "$WORK/default.bmp" "$SHOTS/first.png" >/dev/null || { echo "no first picture"; exit 1; }
window_geometry "$window"
menuBar=$((HEIGHT - 250))
fail() { echo "FAIL: $*"; import -window root "$SHOTS/failed.png"; exit 1; }
keys() {
  xdotool windowactivate --sync "$window"; sleep 0.3
  for k in "$@"; do xdotool key "$k"; sleep 0.4; done
}
press() { for k in "$@"; do xdotool key "$k"; sleep 0.3; done; }
gone() {
  for _ in $(seq 1 50); do xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0; sleep 0.1; done
  return 1
}
# The frame (the window manager's parent window) of a client window: "X Y W H".
frame_geometry() {
  local parent info
  parent=$(xwininfo -id "$1" -children | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
  info=$(xwininfo -id "$parent")
  echo "$(echo "$info" | sed -n 's/^ *Absolute upper-left X: *//p') $(echo "$info" | sed -n 's/^ *Absolute upper-left Y: *//p')" \
       "$(echo "$info" | sed -n 's/^ *Width: *//p') $(echo "$info" | sed -n 's/^ *Height: *//p')"
}

# A double click on the title bar: openbox maximises or restores the window;
# waits up to 10 s for the frame to be as given ("X Y W H").
toggle_maximised() {
  window_geometry "$window"
  xdotool mousemove $((X + WIDTH / 2)) $((Y - 10)) click --repeat 2 --delay 80 1
  for _ in $(seq 1 100); do [ "$(frame_geometry "$window")" = "$1" ] && break; sleep 0.1; done
  sleep 0.5  # and stays so
}

echo "== Show Position"
keys alt+o p
wait_for_title "$window" "Spiralux - -0.700 +0.000 i, width 3" || fail "Show Position"
keys alt+o p
wait_for_title "$window" "Spiralux" || fail "Show Position off"

echo "== Esc closes the help window"
keys F1
help=$(find_window '^Spiralux Help$') || fail "no help window"
sleep 0.5
xdotool windowactivate --sync "$help"; sleep 0.3
xdotool key Escape
gone "Spiralux Help" || fail "Esc left the help window open"

echo "== the keys go back to the refused field: Iterations"
keys alt+o i
find_window '^Iterations$' >/dev/null || fail "no Iterations dialog"
wait_for_focus "Iterations" || fail "Iterations"
press ctrl+a 1 0 Return
sleep 0.5
wait_for_focus "Spiralux" || fail "no range warning"
import -window root "$SHOTS/iterations-warning.png"
press Return
wait_for_focus "Iterations" || fail "after the warning's OK"
press ctrl+a 2 0 0 Return
gone "Iterations" || fail "typing after the warning did not reach the field"

echo "== the keys go back to the refused field: Film Parameters"
keys alt+l p
find_window '^Film Parameters$' >/dev/null || fail "no Film Parameters dialog"
wait_for_focus "Film Parameters" || fail "Film Parameters"
press space Tab ctrl+a 1 Return
sleep 0.5
wait_for_focus "Spiralux" || fail "no range warning in Film Parameters"
press Return
wait_for_focus "Film Parameters" || fail "after the Film Parameters warning's OK"
press ctrl+a 3 0 Return
gone "Film Parameters" || fail "typing after the warning did not reach the frame count"
keys alt+i f  # Generate Film off again
sleep 0.5

echo "== Intensity's numbers are shown, not typed"
keys alt+c i
intensity=$(find_window '^Color Intensity$') || fail "no Intensity dialog"
sleep 0.8
window_geometry "$intensity"
import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$SHOTS/intensity.png"
# Inside each number box, right of its digits (dialog units 159, 20 / 40 / 59 of 175 x 99):
# a box to type into is white, a shown value has the dialog's grey.
for row in 20 40 59; do
  colour=$(convert "$SHOTS/intensity.png" -format "%[pixel:p{$((WIDTH * 159 / 175)),$((HEIGHT * row / 99))}]" info:)
  echo "number box at row $row: $colour"
  [ "$colour" != "srgb(255,255,255)" ] && [ "$colour" != "white" ] || fail "an Intensity number box looks like a field to type into"
done
press Escape
gone "Color Intensity" || fail "Intensity stays open"

echo "== a save into /proc is refused, and the next file dialog answers"
keys alt+f s
wait_for_focus "Save As" || fail "no Save As dialog"
xdotool type --delay 20 "/proc/spiralux-test.bmp"; sleep 0.3
press Return
wait_for_focus "Spiralux" || fail "no save error"
press Return
keys alt+f s
# It opens in /proc, which it lists without reading a file there.
wait_for_focus "Save As" || fail "the second Save As does not answer"
xdotool type --delay 20 "$WORK/after-proc.bmp"; sleep 0.3
press Return
for _ in $(seq 1 50); do [ -s "$WORK/after-proc.bmp" ] && break; sleep 0.2; done
[ -s "$WORK/after-proc.bmp" ] || fail "the dialog opened after the /proc save did not save"
cmp -s "$WORK/after-proc.bmp" "$WORK/default.bmp" || fail "the picture saved after the /proc save differs"

echo "== maximise and restore"
before=$(frame_geometry "$window")
echo "frame before: $before"
toggle_maximised "0 0 1600 1000"
maximised=$(frame_geometry "$window")
echo "frame maximised: $maximised"
[ "$maximised" = "0 0 1600 1000" ] || fail "the maximised frame is $maximised"
xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ || fail "not marked maximised"
toggle_maximised "$before"
restored=$(frame_geometry "$window")
echo "frame restored: $restored"
[ "$restored" = "$before" ] || fail "restored to $restored, not $before"
xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED && fail "still marked maximised"

echo "== a zoom, Back (Alt+I B) and Forward (Alt+I O)"
window_geometry "$window"
top=$((Y + HEIGHT - 250))
xdotool windowactivate --sync "$window"; sleep 0.3
xdotool mousemove $((X + 60)) $((top + 60)) mousedown 1 sleep 0.2 mousemove $((X + 120)) $((top + 90)) sleep 0.2 \
  mousemove $((X + 180)) $((top + 120)) sleep 0.2 mouseup 1
sleep 1
wait_for_title "$window" "Spiralux" || fail "the zoom did not end"
window_geometry "$window"
import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$SHOTS/zoomed.png"
keys alt+i b
sleep 1
wait_for_title "$window" "Spiralux" || fail "Back did not end"
wait_for_picture "$window" "$WORK/default.bmp" "$SHOTS/back.png" >/dev/null || fail "Alt+I B did not go Back"
keys alt+i o
sleep 1
wait_for_title "$window" "Spiralux" || fail "Forward did not end"
window_geometry "$window"
import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$SHOTS/forward.png"
[ "$(compare -metric AE "$SHOTS/forward.png" "$SHOTS/zoomed.png" null: 2>&1)" = "0" ] || fail "Alt+I O did not go Forward"
# A menu opened and closed with one Esc: the accelerators work at once.
keys alt+i Escape alt+Left
sleep 1
wait_for_title "$window" "Spiralux" || fail "Back by its key did not end"
wait_for_picture "$window" "$WORK/default.bmp" "$SHOTS/back-again.png" >/dev/null || fail "Alt+Left after one Esc"
printf 'not the picture' | xclip -selection clipboard
keys alt+c Escape ctrl+c
sleep 1
xclip -selection clipboard -t image/png -o > "$WORK/copied.png" 2>/dev/null
[ "$(compare -metric AE "$WORK/copied.png" "$WORK/default.bmp" null: 2>&1)" = "0" ] ||
  fail "Ctrl+C after one Esc did not put the picture on the clipboard"

echo "== a drag beside the picture selects nothing"
xdotool windowsize "$window" 700 500; sleep 1.5
window_geometry "$window"
xdotool windowactivate --sync "$window"; sleep 0.3
# From beside the picture (x 400 to 600 of the client) down into the empty part below it.
xdotool mousemove $((X + 400)) $((Y + menuBar + 30)) mousedown 1 sleep 0.2 mousemove $((X + 500)) $((Y + menuBar + 200)) \
  sleep 0.2 mousemove $((X + 600)) $((Y + menuBar + 400)) sleep 0.2 mouseup 1
sleep 2
[ "$(window_title "$window")" = "Spiralux" ] || fail "the drag beside the picture started a drawing"
import -window root -crop "340x250+$X+$((Y + menuBar))" +repage "$SHOTS/beside.png"
[ "$(compare -metric AE "$SHOTS/beside.png" "$WORK/default.bmp" null: 2>&1)" = "0" ] ||
  fail "the drag beside the picture changed it"
echo "PASS"
SCRIPT
chmod +x "$WORK/session.sh"
SCREEN=1600x1000 run_sessions "$WORK/session.sh"
