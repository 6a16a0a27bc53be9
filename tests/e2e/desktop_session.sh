# Shared by the end-to-end tests that drive the desktop program under Xvfb.
# Source it; the functions work on the display of the running session.

# Exits with the skip code when a tool is missing.
require_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
}

# Prints the id of the first window whose title matches, waiting up to 30 s.
find_window() {
  local id=""
  for _ in $(seq 1 300); do
    id=$(xdotool search --name "$1" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Whether the bottom of the window's client area (the size of the BMP) shows
# exactly the BMP; the screenshot is left in the PNG. Prints the difference.
shows_picture() {
  local window=$1 bmp=$2 png=$3 size w h X Y WIDTH HEIGHT difference
  size=$(identify -format '%w %h' "$bmp")
  w=${size% *}; h=${size#* }
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root -crop "${w}x${h}+$X+$((Y + HEIGHT - h))" +repage "$png"
  difference=$(compare -metric AE "$png" "$bmp" null: 2>&1 || true)
  echo "window ${WIDTH}x${HEIGHT}+$X+$Y, pixels that differ: $difference"
  [ "$difference" = "0" ]
}

# Waits up to 30 s until the window shows the BMP.
wait_for_picture() {
  for _ in $(seq 1 60); do
    shows_picture "$@" >/dev/null && return 0
    sleep 0.5
  done
  shows_picture "$@"
}

# Runs a session script under its own Xvfb, again from the start (up to three
# times) when a busy machine made it miss a step.
run_sessions() {
  for attempt in 1 2 3; do
    echo "attempt $attempt"
    xvfb-run -a -s "-screen 0 1024x768x24" "$@" && return 0
  done
  return 1
}
