#!/usr/bin/env bash
# The desktop program under Xvfb draws Example 1 at 340 x 250; a screenshot of
# its client area equals, pixel for pixel in RGB, the BMP spiralux-render writes.
set -euo pipefail
spiralux=$1
render=$2
for tool in xvfb-run import xwininfo compare; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$render" --example 1 --size 340x250 -o "$work/render.bmp"

cat > "$work/shoot.sh" <<SCRIPT
#!/usr/bin/env bash
set -euo pipefail
"$spiralux" &
pid=\$!
trap 'kill \$pid 2>/dev/null || true' EXIT
# Wait for the window and for the picture to be drawn (the title returns to "Spiralux").
for i in \$(seq 1 100); do
  if xwininfo -root -tree | grep -q '"Spiralux": ("spiralux"'; then break; fi
  sleep 0.1
done
sleep 2
line=\$(xwininfo -root -tree | grep '"Spiralux": ("spiralux"' | head -n 1)
geometry=\$(echo "\$line" | grep -oE '[0-9]+x[0-9]+\+[0-9]+\+[0-9]+' | head -n 1)
w=\${geometry%%x*}; rest=\${geometry#*x}; h=\${rest%%+*}; rest=\${rest#*+}; x=\${rest%%+*}; y=\${rest#*+}
# The client area is the bottom 250 rows of the window, below the menu bar.
import -window root -crop 340x250+\$x+\$((y + h - 250)) +repage "$work/shot.png"
SCRIPT
chmod +x "$work/shoot.sh"
xvfb-run -a -s "-screen 0 1024x768x24" "$work/shoot.sh"

difference=$(compare -metric AE "$work/shot.png" "$work/render.bmp" null: 2>&1 || true)
echo "pixels that differ: $difference"
[ "$difference" = "0" ]
