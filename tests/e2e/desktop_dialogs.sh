#!/usr/bin/env bash
# The Options, Colors and Help dialogs of the desktop program under Xvfb,
# worked from the keyboard as a user would, against spiralux-render:
#  - Options > Area, Examples, "Example 6", OK, Image > Start drawing shows
#    the picture spiralux-render --example 6 draws;
#  - Colors > Palette, Set New, Red, Green, Blue, OK, File > Save as writes the
#    file spiralux-render --key-colours writes with those three colours first;
#  - Colors > Intensity, red to 128, OK: the saved colour table is the default
#    one with every red of the picture's entries scaled by 128 / 255; a Palette
#    rebuild afterwards (Set New and the eight colours in their first order)
#    gives the table spiralux-render --intensity 128,255,255 writes.
# Every dialog is photographed on the way; the pictures stay in the folder
# named by SPIRALUX_SCREENSHOTS when it is set.
set -euo pipefail
export SPIRALUX=$1 RENDER=$2 HELPERS=$(dirname "$0")/desktop_session.sh
source "$HELPERS"
require_tools xvfb-run xdotool xwininfo xprop openbox import compare cmp od
export WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export SHOTS=${SPIRALUX_SCREENSHOTS:-$WORK/shots}
mkdir -p "$SHOTS"
"$RENDER" --example 6 --size 340x250 -o "$WORK/example6.bmp"
"$RENDER" --size 340x250 -o "$WORK/default.bmp"
"$RENDER" --size 340x250 --key-colours 42127043 -o "$WORK/red-green-blue.bmp"
"$RENDER" --size 340x250 --intensity 128,255,255 -o "$WORK/red-128.bmp"

cat > "$WORK/common.sh" <<'SCRIPT'
set -uo pipefail
source "$HELPERS"
export QT_QPA_PLATFORM=xcb
# A window manager gives the dialogs their captions in the pictures.
start_window_manager || { echo "no window manager"; exit 1; }
"$SPIRALUX" &
trap "kill $! 2>/dev/null || true" EXIT
window=$(find_window '^Spiralux$') || { echo "no main window"; exit 1; }
# The menus are greyed while the first picture is drawn.
wait_for_picture "$window" "$WORK/default.bmp" "$WORK/first.png" >/dev/null || { echo "no first picture"; exit 1; }

# Gives the main window the keyboard, then types the keys, slowly.
keys() {
  xdotool windowactivate --sync "$window"
  sleep 0.3
  for k in "$@"; do xdotool key "$k"; sleep 0.4; done
}
# Keys to whatever window has the focus (an open dialog).
press() { for k in "$@"; do xdotool key "$k"; sleep 0.3; done; }
# Waits for the dialog with this caption and photographs it with its frame.
dialog_shown() {
  local id X Y WIDTH HEIGHT
  id=$(find_window "^$1\$") || { echo "no dialog \"$1\""; return 1; }
  sleep 0.8
  window_geometry "$id"
  import -window root -crop "$((WIDTH + 20))x$((HEIGHT + 40))+$((X - 10))+$((Y - 30))" +repage "$SHOTS/$2.png"
  echo "dialog \"$1\" ${WIDTH}x${HEIGHT}, picture $2.png"
}
dialog_gone() {
  for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  echo "dialog \"$1\" still open"; return 1
}
# File > Save as to the path given; waits for the file.
save_as() {
  rm -f "$1"
  keys alt+f s
  type_file_name "$1" || return 1
  xdotool key Return
  for _ in $(seq 1 60); do [ -s "$1" ] && break; sleep 0.2; done
  sleep 0.5
  [ -s "$1" ] || { echo "nothing saved"; return 1; }
}
# The 256 colour table entries of a BMP as "b g r 0" lines.
colour_table() { od -An -v -tu1 -j54 -N1024 "$1" | tr -s ' ' '\n' | sed '/^$/d' | paste -d' ' - - - -; }
SCRIPT

cat > "$WORK/area.sh" <<'SCRIPT'
#!/usr/bin/env bash
source "$WORK/common.sh"
keys alt+o a
dialog_shown Area area || exit 1
press Tab Tab Tab space Tab     # the three fields, Examples on, into the list
xdotool type --delay 40 "Example 6"; sleep 0.5
dialog_shown Area area-example6 || exit 1
press Return
dialog_gone Area || exit 1
keys alt+i Return               # Image > Start drawing
wait_for_picture "$window" "$WORK/example6.bmp" "$WORK/example6.png" && echo "the picture of Example 6"
SCRIPT

cat > "$WORK/palette.sh" <<'SCRIPT'
#!/usr/bin/env bash
source "$WORK/common.sh"
keys alt+c p
dialog_shown Palette palette || exit 1
# From OK back to Set New; on; then Red, Green and Blue, each two stops on.
press shift+Tab shift+Tab space Tab Tab Tab space Tab Tab space Tab Tab space
dialog_shown Palette palette-red-green-blue || exit 1
press Return
dialog_gone Palette || exit 1
save_as "$WORK/saved-red-green-blue.bmp" || exit 1
cmp "$WORK/saved-red-green-blue.bmp" "$WORK/red-green-blue.bmp" && echo "identical files"
SCRIPT

cat > "$WORK/intensity.sh" <<'SCRIPT'
#!/usr/bin/env bash
source "$WORK/common.sh"
keys alt+c i
dialog_shown "Color Intensity" intensity || exit 1
press Prior Prior Prior Prior Prior Left Left    # 255 - 5 x 25 - 2 = 128
dialog_shown "Color Intensity" intensity-red-128 || exit 1
press Return
dialog_gone "Color Intensity" || exit 1
save_as "$WORK/saved-red-128.bmp" || exit 1
# The picture's 236 entries have their reds scaled; the rest stay.
colour_table "$WORK/default.bmp" | awk '{ if (NR <= 236) $3 = int($3 * 128 / 255); print }' > "$WORK/expected.txt"
colour_table "$WORK/saved-red-128.bmp" > "$WORK/saved.txt"
diff "$WORK/expected.txt" "$WORK/saved.txt" >/dev/null || { echo "colour table is not the scaled one"; exit 1; }
echo "scaled colour table"
# Rebuilt from the key colours in their first order at the new intensity.
keys alt+c p
dialog_shown Palette palette-before-rebuild || exit 1
press shift+Tab shift+Tab space Tab Tab            # Set New on; at Black
# Black Red Yellow Green Cyan Blue Magenta White are in this order on the dialog;
# the first key colours are Blue Yellow Magenta Green White Black Red Cyan.
for steps in 5 -3 4 -3 4 -7 1 3; do
  if [ "$steps" -gt 0 ]; then for _ in $(seq 1 "$steps"); do press Tab; done
  else for _ in $(seq 1 $((-steps))); do press shift+Tab; done; fi
  press space
done
press Return
dialog_gone Palette || exit 1
save_as "$WORK/saved-rebuilt.bmp" || exit 1
colour_table "$WORK/red-128.bmp" > "$WORK/expected.txt"
colour_table "$WORK/saved-rebuilt.bmp" > "$WORK/saved.txt"
diff "$WORK/expected.txt" "$WORK/saved.txt" >/dev/null || { echo "rebuilt colour table differs"; exit 1; }
echo "rebuilt colour table"
SCRIPT

# The other dialogs, opened, photographed and closed.
cat > "$WORK/others.sh" <<'SCRIPT'
#!/usr/bin/env bash
source "$WORK/common.sh"
show() {  # keys caption picture closing-keys...
  local k=$1 caption=$2 picture=$3; shift 3
  keys $k
  dialog_shown "$caption" "$picture" || return 1
  press "$@"
  dialog_gone "$caption"
}
show "alt+o i" Iterations iterations Escape || exit 1
show "alt+o s" "Picture Show Modes" show-mode Escape || exit 1
show "alt+o l" "Calculation Algorithm" algorithm Escape || exit 1
keys alt+c b
dialog_shown Background background || exit 1
window_geometry "$(find_window '^Background$')"
xdotool mousemove $((X + 10)) $((Y + 10)) mousedown 1; sleep 0.3
xdotool mousemove $((X + 40)) $((Y + 30)); sleep 0.3
xdotool mouseup 1; sleep 0.5
dialog_shown "R [0-9]*   G [0-9]*   B [0-9]*" background-picked || exit 1
press Escape
dialog_gone "R [0-9]*   G [0-9]*   B [0-9]*" || exit 1
# Escape leaves the text dialogs open: Return is their OK.
show "alt+h d" Disclaimer disclaimer Escape Return || exit 1
show "alt+h t" "Terms of Use" terms Return || exit 1
show "alt+h a" Author author Return || exit 1
show "alt+h b" "About Spiralux" about Return || exit 1
echo "all dialogs shown"
SCRIPT
chmod +x "$WORK"/*.sh
status=0
for session in area palette intensity others; do
  echo "== $session"
  run_sessions "$WORK/$session.sh" || status=1
done
exit $status
