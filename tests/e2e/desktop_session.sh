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
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Sets X, Y, WIDTH and HEIGHT to the window's place on the screen and its size
# (xwininfo's absolute position: under a reparenting window manager xdotool's
# position is off by the decoration).
window_geometry() {
  local info
  info=$(xwininfo -id "$1")
  X=$(echo "$info" | sed -n 's/^ *Absolute upper-left X: *//p')
  Y=$(echo "$info" | sed -n 's/^ *Absolute upper-left Y: *//p')
  WIDTH=$(echo "$info" | sed -n 's/^ *Width: *//p')
  HEIGHT=$(echo "$info" | sed -n 's/^ *Height: *//p')
}

# Whether the bottom of the window's client area (the size of the BMP) shows
# exactly the BMP; the screenshot is left in the PNG. Prints the difference.
shows_picture() {
  local window=$1 bmp=$2 png=$3 size w h X Y WIDTH HEIGHT difference
  size=$(identify -format '%w %h' "$bmp")
  w=${size% *}; h=${size#* }
  window_geometry "$window"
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

# Runs a session script under its own Xvfb (a screen of $SCREEN, 1024x768 unless
# set), again from the start (up to three times) when a busy machine made it
# miss a step.
# Each attempt gets a configuration folder of its own, so that what the
# user's desktop remembers (the file dialog's history, say) plays no part.
run_sessions() {
  local config
  for attempt in 1 2 3; do
    echo "attempt $attempt"
    config=$(mktemp -d)
    if XDG_CONFIG_HOME=$config xvfb-run -a -s "-screen 0 ${SCREEN:-1024x768}x24" "$@"; then
      rm -rf "$config"
      return 0
    fi
    rm -rf "$config"
  done
  return 1
}

# Starts openbox on the session's display and waits until it manages the
# screen; it ends with the session.
start_window_manager() {
  openbox --sm-disable >/dev/null 2>&1 &
  for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  echo "openbox did not start"
  return 1
}

# Waits up to 12 s until the file exists and is not empty; fails when it does not.
wait_for_file() {
  for _ in $(seq 1 60); do
    [ -s "$1" ] && return 0
    sleep 0.2
  done
  return 1
}

# The name of the window that has the keyboard.
focused_name() { xdotool getwindowfocus getwindowname 2>/dev/null; }

# Waits up to 5 s until the window with the keyboard has this name.
wait_for_focus() {
  for _ in $(seq 1 50); do [ "$(focused_name)" = "$1" ] && return 0; sleep 0.1; done
  echo "the keyboard is in '$(focused_name)', not '$1'"; return 1
}

# Types a name into the file dialog once it has the keyboard: keys that
# arrive before the dialog is shown go to the main window.
type_file_name() {
  wait_for_focus "Save As" || return 1
  sleep 0.3
  xdotool type --delay 20 "$1"; sleep 0.5
}

# The title of a window.
window_title() { xdotool getwindowname "$1" 2>/dev/null; }

# Waits up to 60 s until the window's title is exactly the text.
wait_for_title() {
  for _ in $(seq 1 600); do
    [ "$(window_title "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  echo "title stays '$(window_title "$1")', not '$2'"
  return 1
}

# Film > Parameters as a user fills it in: Generate Film, FRAMES frames, PERCENT
# zoom; with a third word "detail-off", Keep unchanged the detail level is
# unchecked on the way. The focus starts on Generate Film; Tab passes the frame
# count, its spin and the two direction buttons to Keep unchanged the detail
# level, and then the zoom. The dialog is left as a screenshot in $WORK/parameters.png.
set_film_parameters() {
  local frames=$1 percent=$2 detail=${3:-}
  xdotool key alt+l; sleep 1
  xdotool key Return; sleep 1.5
  xdotool key space; sleep 0.3
  xdotool key Tab; sleep 0.3
  xdotool key ctrl+a; xdotool type --delay 50 "$frames"; sleep 0.3
  for _ in 1 2 3 4; do xdotool key Tab; sleep 0.3; done
  [ "$detail" = detail-off ] && { xdotool key space; sleep 0.3; }
  xdotool key Tab; sleep 0.3
  xdotool key ctrl+a; xdotool type --delay 50 "$percent"; sleep 0.3
  import -window root "$WORK/parameters.png"
  xdotool key Return; sleep 1
}

# Film > Save Film As through the file dialog; fails when no film file appears.
save_film_as() {
  xdotool key alt+l; sleep 1
  xdotool key s
  type_file_name "$1" || return 1
  xdotool key Return
  wait_for_file "$1" || { echo "no film file saved"; return 1; }
}
