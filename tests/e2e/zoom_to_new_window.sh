#!/usr/bin/env bash
# A running spiralux zooms into a new window: the child process starts with
# the settings line, takes the parent's (grey) palette from the clipboard, is
# titled "Spiralux - zoom 1", draws the zoomed area at once, and its picture
# equals spiralux-render --settings-line of the same line.
set -euo pipefail
spiralux=$1
render=$2
for tool in xvfb-run xdotool import compare; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/session.sh" <<SCRIPT
#!/usr/bin/env bash
set -uo pipefail
export QT_QPA_PLATFORM=xcb
"$spiralux" &
parent=\$!
trap 'kill \$parent 2>/dev/null; pkill -P \$\$ 2>/dev/null; [ -n "\${child:-}" ] && kill \$child 2>/dev/null; true' EXIT
window=""
for i in \$(seq 1 100); do
  window=\$(xdotool search --name '^Spiralux\$' 2>/dev/null | head -n 1)
  [ -n "\$window" ] && break
  sleep 0.1
done
[ -n "\$window" ] || { echo "no main window"; exit 1; }
# The first picture must be finished (the menus are grayed while it is drawn):
# wait until the window shows what spiralux-render draws for the same settings.
"$render" --example 1 --size 340x250 -o "$work/first.bmp"
for i in \$(seq 1 60); do
  eval \$(xdotool getwindowgeometry --shell "\$window")
  import -window root -crop 340x250+\$X+\$((Y + HEIGHT - 250)) +repage "$work/first.png"
  [ "\$(compare -metric AE "$work/first.png" "$work/first.bmp" null: 2>&1 || true)" = "0" ] && break
  sleep 0.5
done
# Colors > Grey scale (the fifth item), then Options > Zoom to > New Window.
# Without a window manager the window must be given the keyboard focus.
# Each step waits long enough for a busy machine to open the menu.
xdotool windowfocus --sync "\$window"; sleep 0.5
xdotool key alt+c; sleep 1
xdotool key Down Down Down Down Return; sleep 1
xdotool windowfocus --sync "\$window"; sleep 0.5
xdotool key alt+o; sleep 1
xdotool key z; sleep 1
xdotool key n; sleep 1
# Drag 170 x 50 pixels over the picture; Autozoom zooms when the button is released.
eval \$(xdotool getwindowgeometry --shell "\$window")
top=\$((Y + HEIGHT - 250))
xdotool mousemove \$((X + 10)) \$((top + 20)) mousedown 1
sleep 0.2
xdotool mousemove \$((X + 100)) \$((top + 45))
sleep 0.2
xdotool mousemove \$((X + 180)) \$((top + 70))
sleep 0.2
xdotool mouseup 1
childWindow=""
for i in \$(seq 1 300); do
  childWindow=\$(xdotool search --name '^Spiralux - zoom 1\$' 2>/dev/null | head -n 1)
  [ -n "\$childWindow" ] && break
  sleep 0.1
done
[ -n "\$childWindow" ] || { echo "no window titled 'Spiralux - zoom 1'"; exit 1; }
child=\$(xdotool getwindowpid "\$childWindow")
line=\$(tr '\0' '\n' < /proc/\$child/cmdline | sed -n 2p)
echo "child \$child started with: \$line"
"$render" --settings-line "\$line" -o "$work/expected.bmp" || exit 1
for i in \$(seq 1 60); do
  sleep 0.5
  eval \$(xdotool getwindowgeometry --shell "\$childWindow")
  size=\$(identify -format '%w %h' "$work/expected.bmp")
  w=\${size% *}; h=\${size#* }
  import -window root -crop \${w}x\${h}+\$X+\$((Y + HEIGHT - h)) +repage "$work/child.png"
  difference=\$(compare -metric AE "$work/child.png" "$work/expected.bmp" null: 2>&1 || true)
  echo "child window \${WIDTH}x\${HEIGHT}+\$X+\$Y, pixels that differ: \$difference"
  if [ "\$difference" = "0" ]; then
    # The picture is grey: the parent's palette came through the clipboard.
    colours=\$(convert "$work/child.png" -colorspace HSL -channel G -separate -format '%[fx:maxima]' info:)
    echo "largest saturation: \$colours"
    [ "\$colours" = "0" ] && exit 0
    echo "the child's picture is not grey"; exit 1
  fi
done
exit 1
SCRIPT
chmod +x "$work/session.sh"
# Keys and clicks are timed for a busy machine; a session that still misses
# one (a menu not yet open, say) is run again from the start.
for attempt in 1 2 3; do
  echo "attempt $attempt"
  xvfb-run -a -s "-screen 0 1024x768x24" "$work/session.sh" && exit 0
done
exit 1
