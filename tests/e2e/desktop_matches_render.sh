#!/usr/bin/env bash
# The desktop program under Xvfb draws Example 1 at 340 x 250; a screenshot of
# its client area equals, pixel for pixel in RGB, the BMP spiralux-render writes.
set -euo pipefail
export SPIRALUX=$1 RENDER=$2 HELPERS=$(dirname "$0")/desktop_session.sh
source "$HELPERS"
require_tools xvfb-run xdotool import compare
export WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$RENDER" --example 1 --size 340x250 -o "$WORK/render.bmp"

cat > "$WORK/session.sh" <<'SCRIPT'
#!/usr/bin/env bash
set -uo pipefail
source "$HELPERS"
export QT_QPA_PLATFORM=xcb
"$SPIRALUX" &
trap "kill $! 2>/dev/null || true" EXIT
window=$(find_window '^Spiralux$') || { echo "no main window"; exit 1; }
wait_for_picture "$window" "$WORK/render.bmp" "$WORK/shot.png"
SCRIPT
chmod +x "$WORK/session.sh"
run_sessions "$WORK/session.sh"
