#!/usr/bin/env bash
# The settings editors of the Setup menu (Time Zone, Location, Report
# Title and Headings, Phase Categories, Phase Settings) on a real X server
# with openbox: each opens at its stored place, outer corner and title bar
# included, and keeps it when it is closed from the title bar, shown again
# and confirmed with OK, over three starts of the program. The main window
# is shown without decorations here, so an editor placed with its owner's
# frame instead of its own opens a title bar too high and its OK stores
# the wrong place.
#
# usage: editor_positions.sh PROGRAM
set -uo pipefail

program=$1
openbox_rc='<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications>
    <application title="Quillmoor - *" type="normal"><decor>no</decor></application>
  </applications>
</openbox_config>'
# shellcheck source=desktop_lib.sh
source "$(dirname "$0")/desktop_lib.sh"

# Each editor: its caption, the key of its place, the access key of its
# Setup menu item, and how OK is pressed: Return where OK is the default
# button, else a click at OK's place in the window's command row (from
# the window's left and bottom edges, as fractions of its width).
editors=(
  "Time Zone|Zone|t|click 0.25"
  "Location|Location|l|click 0.66"
  "Report Title and Headings|Report|r|key"
  "Phase Categories|Category|c|key"
  "Phase Settings|Phases|e|key"
)

# Opens the editor captioned $3 from the Setup menu of the main window $1
# with the access key $2; prints its window id. A busy machine may open
# the menu after the key was sent, so a miss is tried again (bounded).
open_editor() {
  local main=$1 access=$2 caption=$3 id
  for _ in 1 2 3; do
    # "Setup", the second title of the menu bar.
    xdotool mousemove --window "$main" 66 9 click 1
    sleep 0.5
    xdotool key "$access"
    for _ in $(seq 150); do
      id=$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -1)
      [ -n "$id" ] && { echo "$id"; return 0; }
      sleep 0.1
    done
    xdotool key Escape
  done
  return 1
}

# Presses OK in the editor window $1.
press_ok() {
  local id=$1 how=$2 width height
  if [ "$how" = key ]; then
    xdotool windowactivate --sync "$id" key Return
  else
    width=$(xwininfo -id "$id" | awk '/^ *Width:/ {print $2}')
    height=$(xwininfo -id "$id" | awk '/^ *Height:/ {print $2}')
    xdotool mousemove --window "$id" \
      "$(awk -v w="$width" -v f="${how#click }" 'BEGIN {printf "%d", w * f}')" $((height - 22)) click 1
  fi
}

{
  printf '[Install%%20Reminder]\nWEATHER=N\nWXTIDE=N\n\n[Setup]\nTips=N\n\n[Window%%20Positions]\n'
  # 1500 and 3000 twips: 100 and 200 pixels.
  for entry in "${editors[@]}"; do
    IFS='|' read -r _ key _ _ <<<"$entry"
    printf '%s%%20Top=1500\n%s%%20Left=3000\n' "$key" "$key"
  done
} >"$config"

for round in 1 2 3; do
  "$program" >"$work/program.log" 2>&1 &
  pid=$!
  pids+=("$pid")
  main=$(window_of '^Quillmoor - ') || fail "the main window did not appear"
  for entry in "${editors[@]}"; do
    IFS='|' read -r caption key access how <<<"$entry"
    # Closed from the title bar (Cancel) the first time, with OK after.
    for close in title-bar ok; do
      id=$(open_editor "$main" "$access" "$caption") || fail "round $round: Setup did not open $caption"
      expect_corner "round $round, $caption before $close" "$id" "200 100"
      if [ "$close" = title-bar ]; then
        wmctrl -i -c "$id"
      else
        press_ok "$id" "$how"
      fi
      gone "^$caption\$" || fail "round $round: $close left $caption open"
      for edge in Top Left; do
        want=1500
        [ "$edge" = Left ] && want=3000
        [ "$(stored "$key%20$edge")" = "$want" ] ||
          fail "round $round, $caption after $close: $key $edge is $(stored "$key%20$edge"), not $want"
      done
    done
  done
  wmctrl -i -c "$main"
  for _ in $(seq 900); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "the title-bar close did not end the program"
  wait "$pid" || fail "the program ended with status $?"
done
echo "PASS: the five editors keep their places over 3 starts under openbox"
