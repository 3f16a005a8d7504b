#!/usr/bin/env bash
# Median wall time of the tide program for one day at one station (the run
# the Solunar Effect window makes), over 21 runs, for a tide, a current and
# a subordinate station; also -list and Node's own start for comparison.
# The machine's load matters: run it on a quiet machine.
# Usage: bench/wxtide32_day.sh [path/to/wxtide32/wxtide32]
set -euo pipefail
prog="${1:-build/dev/src/app/wxtide32/wxtide32}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

median() {
  local label="$1"; shift
  local times=()
  for _ in $(seq 21); do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n |
    awk -v l="$label" '{ t[NR] = $1 } END { printf "%-44s median %6.1f ms  (min %6.1f, max %6.1f)\n", l, t[11] / 1000, t[1] / 1000, t[21] / 1000 }'
}

median "node -e 0 (Node's own start, the floor)" node -e 0
day=(-nowarn -gstart 2026:12:15:01:00 -tz +11:00 -units m -text 1 -csv -textfile "$out/WXTIDE32.INF")
median "one day, Sydney Fort Denison" "$prog" "${day[@]}" -location "Sydney Fort Denison, New South Wales, Australia"
median "one day, The Race Current" "$prog" "${day[@]}" -location "The Race Current, Connecticut, United States"
median "one day, subordinate (Nonopapa)" "$prog" "${day[@]}" -location "Nonopapa, Hawaii, United States"
median "-list" "$prog" -list
