#!/usr/bin/env bash
# File > Save as in the desktop program (through its real file dialog) writes
# the same bytes as spiralux-render for the same settings.
set -euo pipefail
spiralux=$1
render=$2
for tool in xvfb-run xdotool import compare cmp; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$render" --example 1 --size 340x250 -o "$work/render.bmp"

cat > "$work/session.sh" <<SCRIPT
#!/usr/bin/env bash
set -uo pipefail
export QT_QPA_PLATFORM=xcb
rm -f "$work/saved.bmp"
"$spiralux" &
parent=\$!
trap 'kill \$parent 2>/dev/null; true' EXIT
window=""
for i in \$(seq 1 100); do
  window=\$(xdotool search --name '^Spiralux\$' 2>/dev/null | head -n 1)
  [ -n "\$window" ] && break
  sleep 0.1
done
[ -n "\$window" ] || { echo "no main window"; exit 1; }
# Wait for the first picture: the File menu is grayed while it is drawn.
for i in \$(seq 1 60); do
  eval \$(xdotool getwindowgeometry --shell "\$window")
  import -window root -crop 340x250+\$X+\$((Y + HEIGHT - 250)) +repage "$work/shown.png"
  [ "\$(compare -metric AE "$work/shown.png" "$work/render.bmp" null: 2>&1 || true)" = "0" ] && break
  sleep 0.5
done
xdotool windowfocus --sync "\$window"; sleep 0.5
xdotool key alt+f; sleep 1
xdotool key Return; sleep 1.5           # "Save as", the first item
xdotool type --delay 20 "$work/saved.bmp"; sleep 0.5
xdotool key Return
for i in \$(seq 1 60); do
  [ -s "$work/saved.bmp" ] && break
  sleep 0.2
done
sleep 0.5
cmp "$work/saved.bmp" "$work/render.bmp"
SCRIPT
chmod +x "$work/session.sh"
for attempt in 1 2 3; do
  echo "attempt $attempt"
  xvfb-run -a -s "-screen 0 1024x768x24" "$work/session.sh" && { echo "identical files"; exit 0; }
done
exit 1
