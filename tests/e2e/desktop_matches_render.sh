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
set -uo pipefail
export QT_QPA_PLATFORM=xcb
"$spiralux" &
pid=\$!
trap 'kill \$pid 2>/dev/null || true' EXIT
# The client area is the bottom 250 rows of the window, below the menu bar.
# Shoot until the picture is there (drawing takes a moment on a busy machine).
for i in \$(seq 1 60); do
  sleep 0.5
  line=\$(xwininfo -root -tree | grep '"Spiralux": ("spiralux"' | head -n 1)
  geometry=\$(echo "\$line" | grep -oE '[0-9]+x[0-9]+\+[0-9]+\+[0-9]+' | head -n 1)
  [ -n "\$geometry" ] || continue
  w=\${geometry%%x*}; rest=\${geometry#*x}; h=\${rest%%+*}; rest=\${rest#*+}; x=\${rest%%+*}; y=\${rest#*+}
  import -window root -crop 340x250+\$x+\$((y + h - 250)) +repage "$work/shot.png"
  difference=\$(compare -metric AE "$work/shot.png" "$work/render.bmp" null: 2>&1 || true)
  echo "window \$geometry, pixels that differ: \$difference"
  [ "\$difference" = "0" ] && exit 0
done
exit 1
SCRIPT
chmod +x "$work/shoot.sh"
xvfb-run -a -s "-screen 0 1024x768x24" "$work/shoot.sh"
