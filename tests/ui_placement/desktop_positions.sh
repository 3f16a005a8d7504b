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
# shellcheck source=desktop_lib.sh
source "$(dirname "$0")/desktop_lib.sh"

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
