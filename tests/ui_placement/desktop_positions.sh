#!/usr/bin/env bash
# The real program on a real X server with a real window manager (Xvfb and
# openbox): started and closed three times without moving a window, the
# main window and the Solunar Information window keep their stored places,
# and their title bars stay on the screen. Windows are closed through the
# window manager, as the title bar's close button does. Runs with a home
# folder of its own, so the user's settings are never touched.
#
# usage: desktop_positions.sh PROGRAM
set -uo pipefail

program=$1
# Under the sanitizers: the D-Bus library's one lasting buffer is not a
# leak of ours (see lsan.supp); everything else still counts.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/lsan.supp"
for tool in Xvfb openbox xdotool wmctrl xwininfo xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/setup-deps.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  [ -s "$work/program.log" ] && tail -n 20 "$work/program.log"
  exit 1
}

# A display number the server chooses itself, so parallel runs never meet.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
display=""
for _ in $(seq 600); do
  display=$(tr -dc 0-9 <"$work/display")
  [ -n "$display" ] && break
  sleep 0.1
done
[ -n "$display" ] || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
export DISPLAY=":$display"

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME/Quillmoor" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
config="$XDG_CONFIG_HOME/Quillmoor/Quillmoor.conf"

openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 600); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start: $(cat "$work/openbox.log")"

# Waits (bounded) for a visible window whose title matches; prints its id.
window_of() {
  local id
  for _ in $(seq 900); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

gone() {
  for _ in $(seq 900); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# The outer corner of a framed window: its inner corner less the frame.
outer_corner() {
  local x y left top
  x=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $4}')
  read -r left _ top _ < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "$((x - left)) $((y - top))"
}

stored() { grep -E "^$1=" "$config" | head -1 | cut -d= -f2-; }

# Waits (bounded) until the window's outer corner is where it is expected
# (the window manager frames a window a moment after it appears), and
# checks that its title bar is on the screen.
expect_corner() {
  local name=$1 id=$2 want=$3 x y
  for _ in $(seq 600); do
    read -r x y < <(outer_corner "$id")
    [ "$x $y" = "$want" ] && break
    sleep 0.1
  done
  [ "$y" -ge 0 ] && [ "$x" -ge 0 ] || fail "$name: title bar off the screen at $x,$y"
  [ "$x $y" = "$want" ] || fail "$name: outer corner at $x $y, not $want"
}

# One run: start, open the Solunar Information window with a day click,
# close it and then the program through the window manager. The arguments
# are where both windows must open.
run_once() {
  "$program" >"$work/program.log" 2>&1 &
  local pid=$!
  pids+=("$pid")
  local main info
  main=$(window_of '^Quillmoor - ') || fail "the main window did not appear"
  expect_corner "main window" "$main" "$1"
  # Opened twice in the run: created the first time, shown again after.
  for _ in 1 2; do
    # A day in the calendar's third row, which always holds days.
    xdotool mousemove --window "$main" 110 226 click 1
    info=$(window_of '^Solunar Information$') || fail "a day click did not open Solunar Information"
    expect_corner "Solunar Information" "$info" "$2"
    wmctrl -i -c "$info"
    gone '^Solunar Information$' || fail "the title-bar close left Solunar Information open"
  done
  wmctrl -i -c "$main"
  for _ in $(seq 900); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "the title-bar close did not end the program"
  wait "$pid" || fail "the program ended with status $?"
}

# No install questions and no setup guide: nothing else on the screen.
printf '[Install%%20Reminder]\nWEATHER=N\nWXTIDE=N\n\n[Setup]\nTips=N\n' >"$config"

# A first start at the defaults (50 twips: 3 pixels), then three more
# without moving anything.
for round in 0 1 2 3; do
  run_once "3 3" "3 3"
  for key in "Vantor%20Top" "Vantor%20Left" "SunMoonInfo%20Top" "SunMoonInfo%20Left"; do
    [ "$(stored "$key")" = "50" ] || fail "round $round: $key is $(stored "$key"), not 50"
  done
done

# A place left by the old drift (title bar above the screen) comes back
# onto the screen and then stays; a place between pixels is kept as text.
sed -i 's/^Vantor%20Top=.*/Vantor%20Top=-255/; s/^SunMoonInfo%20Top=.*/SunMoonInfo%20Top=1507.5/; s/^SunMoonInfo%20Left=.*/SunMoonInfo%20Left=3000/' "$config"
for round in 1 2 3; do
  run_once "3 3" "200 101"
  [ "$(stored "Vantor%20Top")" = "45" ] || fail "round $round: Vantor Top is $(stored "Vantor%20Top"), not 45"
  [ "$(stored "SunMoonInfo%20Top")" = "1507.5" ] || fail "round $round: SunMoonInfo Top is $(stored "SunMoonInfo%20Top")"
  [ "$(stored "SunMoonInfo%20Left")" = "3000" ] || fail "round $round: SunMoonInfo Left is $(stored "SunMoonInfo%20Left")"
done
echo "PASS: positions kept over 7 starts under openbox"
