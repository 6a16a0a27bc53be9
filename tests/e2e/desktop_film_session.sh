#!/usr/bin/env bash
# A film made, played and saved on the desktop as a user would do it, under
# Xvfb on the Qt backend: Film > Parameters (6 frames, 20 %, Generate Film),
# Image > Start drawing, Film > Animate (two screenshots during playback
# differ and each is one of the frames), Stop animation, Film > Save Film As
# through the real file dialog; then spiralux-render --load-film on that file
# writes frames byte-identical to those spiralux-render --film 6 --zoom 20 draws.
set -euo pipefail
export SPIRALUX=$1 RENDER=$2 HELPERS=$(dirname "$0")/desktop_session.sh
source "$HELPERS"
require_tools xvfb-run xdotool import compare cmp identify
export WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/drawn" "$WORK/loaded"
"$RENDER" --example 1 --size 340x250 -o "$WORK/first.bmp"
"$RENDER" --film 6 --zoom 20 --size 340x250 --frames "$WORK/drawn/ZOOM.BMP"

cat > "$WORK/session.sh" <<'SCRIPT'
#!/usr/bin/env bash
set -uo pipefail
source "$HELPERS"
export QT_QPA_PLATFORM=xcb
rm -f "$WORK/desktop.flm"
"$SPIRALUX" &
trap "kill $! 2>/dev/null || true" EXIT
window=$(find_window '^Spiralux$') || { echo "no main window"; exit 1; }
wait_for_picture "$window" "$WORK/first.bmp" "$WORK/shown.png" >/dev/null || { echo "no first picture"; exit 1; }
title() { xdotool getwindowname "$window"; }
wait_title() {  # waits up to 60 s for the title
  for _ in $(seq 1 300); do [ "$(title)" = "$1" ] && return 0; sleep 0.2; done
  echo "title '$(title)', waited for '$1'"; return 1
}
xdotool windowfocus --sync "$window"; sleep 0.5

# Film > Parameters: Generate Film, 6 frames, 20 %.
set_film_parameters 6 20
xdotool windowfocus --sync "$window"; sleep 0.5

# Image > Start drawing: the film is drawn frame by frame; its last frame stays.
xdotool key alt+i; sleep 1
xdotool key Return
wait_for_picture "$window" "$WORK/drawn/ZOOM006.BMP" "$WORK/shown.png" >/dev/null || { echo "no film drawn"; exit 1; }
wait_title "Spiralux" || exit 1
echo "film drawn"

# Film > Animate: pong at speed 15 plays until stopped.
xdotool key alt+l; sleep 1
xdotool key a
wait_title "Spiralux - Animating" || exit 1
matching() {  # the frame the window shows, or nothing
  for k in 001 002 003 004 005 006; do
    shows_picture "$window" "$WORK/drawn/ZOOM$k.BMP" "$WORK/check.png" >/dev/null && { echo "$k"; return 0; }
  done
  return 1
}
seen=""
for shot in $(seq 1 40); do
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root -crop "340x250+$X+$((Y + HEIGHT - 250))" +repage "$WORK/playing$shot.png"
  frame=""
  for k in 001 002 003 004 005 006; do
    d=$(compare -metric AE "$WORK/playing$shot.png" "$WORK/drawn/ZOOM$k.BMP" null: 2>&1 || true)
    [ "$d" = 0 ] && frame=$k
  done
  [ -z "$frame" ] && { echo "screenshot $shot during playback is none of the frames"; exit 1; }
  case " $seen " in *" $frame "*) ;; *) seen="$seen $frame";; esac
  [ "$(echo $seen | wc -w)" -ge 2 ] && break
  sleep 0.1
done
echo "frames seen during playback:$seen"
[ "$(echo $seen | wc -w)" -ge 2 ] || { echo "playback showed one frame only"; exit 1; }

# Film > Stop animation: below Parameters, with Animate grayed.
xdotool key alt+l; sleep 1
xdotool key Down; sleep 0.3
xdotool key Return
wait_title "Spiralux" || exit 1
xdotool windowfocus --sync "$window"; sleep 0.5
shown=$(matching) || { echo "after playback the window shows none of the frames"; exit 1; }
echo "playback stopped on frame $shown"

# Film > Save Film As through the file dialog.
save_film_as "$WORK/desktop.flm" || exit 1
echo "film saved"
SCRIPT
chmod +x "$WORK/session.sh"
run_sessions "$WORK/session.sh"

"$RENDER" --load-film "$WORK/desktop.flm" --frames "$WORK/loaded/ZOOM.BMP"
for k in 001 002 003 004 005 006; do
  cmp "$WORK/drawn/ZOOM$k.BMP" "$WORK/loaded/ZOOM$k.BMP"
done
[ ! -e "$WORK/loaded/ZOOM007.BMP" ]
echo "the desktop's film file holds the frames spiralux-render draws"
