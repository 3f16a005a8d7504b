# shellcheck shell=bash
# Shared by the desktop tests: a real X server (Xvfb) with a real window
# manager (openbox), a home folder of the test's own (the user's settings
# are never touched), and helpers that find windows and read where the
# window manager put them. Sourced after `program` is set, and
# `openbox_rc` when the test needs a window-manager configuration of its
# own (the text of an rc.xml).
# Under the sanitizers: the D-Bus library's one lasting buffer is not a
# leak of ours (see lsan.supp); everything else still counts.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "${BASH_SOURCE[0]}")/lsan.supp"
# Strict string checks flag the X keyboard library (libxkbcommon-x11), which
# duplicates a server reply with strndup over a string that has no final
# NUL, as the length allows: a system library's own reading, not ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0"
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
# The server can report a number and still go away (another server took the
# lock first), so a start only counts once a client has talked to it; a
# failed start is tried again, a few times.
start_xvfb() {
  local attempt display_file pid
  for attempt in 1 2 3 4 5; do
    display_file="$work/display.$attempt"
    : >"$display_file"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" >"$work/xvfb.log" 2>&1 &
    pid=$!
    display=""
    for _ in $(seq 600); do
      display=$(tr -dc 0-9 <"$display_file")
      [ -n "$display" ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if [ -n "$display" ] && kill -0 "$pid" 2>/dev/null \
        && DISPLAY=":$display" xprop -root >/dev/null 2>&1; then
      pids+=("$pid")
      return 0
    fi
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
    echo "Xvfb start $attempt did not answer; trying again"
    sleep "$attempt"
  done
  return 1
}
start_xvfb || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
export DISPLAY=":$display"

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME/Quillmoor" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
config="$XDG_CONFIG_HOME/Quillmoor/Quillmoor.conf"

openbox_args=()
if [ -n "${openbox_rc:-}" ]; then
  printf '%s\n' "$openbox_rc" >"$work/rc.xml"
  openbox_args=(--config-file "$work/rc.xml")
fi
# The window manager has started once it names its check window on the
# root; if it exits before that, it is started again.
start_openbox() {
  local attempt pid
  for attempt in 1 2 3; do
    openbox "${openbox_args[@]}" >"$work/openbox.log" 2>&1 &
    pid=$!
    for _ in $(seq 600); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && { pids+=("$pid"); return 0; }
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
    echo "openbox start $attempt failed:"; cat "$work/openbox.log"
    sleep "$attempt"
  done
  return 1
}
start_openbox || fail "openbox did not start"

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

