#!/bin/sh
# Start-up time of the main window, offscreen: from process start to the
# first month painted. Runs quillmoor-render (the main window with an
# in-memory store and a fixed clock) several times and prints each time
# and the median in milliseconds. Not a test: the figure depends on the
# machine.
#
# usage: bench/startup_time.sh [BUILD_DIR] [RUNS]
set -eu
build=${1:-build-ui}
runs=${2:-11}
render="$build/tools/render_window/quillmoor-render"
if [ ! -x "$render" ]; then
  echo "startup_time.sh: $render not found; build the quillmoor-render target first" >&2
  exit 2
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
# One run first so the shared libraries and fonts are in the page cache.
"$render" 2026 12 "$out/warm.png" >/dev/null 2>&1
i=0
while [ "$i" -lt "$runs" ]; do
  start=$(date +%s%N)
  drawn=$("$render" 2026 12 "$out/month.png" --drawn-at 2>/dev/null)
  echo $(( (drawn - start) / 1000 ))
  i=$((i + 1))
done | sort -n | awk '{ t[NR] = $1; printf "run: %.1f ms\n", $1 / 1000 }
  END { m = t[int((NR + 1) / 2)]; printf "median: %.1f ms over %d runs (limit 500 ms)\n", m / 1000, NR }'
