#!/usr/bin/env bash
# Wall time of quillmoor-cli over a year and over the whole century, at
# Sydney, with a settings folder of its own.
# Usage: bench/cli_range.sh [path/to/quillmoor-cli]
set -euo pipefail
cli="${1:-build/release/src/cli/quillmoor-cli}"
export XDG_CONFIG_HOME="$(mktemp -d)"
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
place=(--lat -33.8667 --lon 151.2167 --zone +10:00)

measure() {
  local label="$1"; shift
  local start end
  start=$(date +%s.%N)
  "$cli" "$@" >/dev/null
  end=$(date +%s.%N)
  awk -v l="$label" -v s="$start" -v e="$end" 'BEGIN { printf "%-40s %8.3f s\n", l, e - s }'
}

measure "range 2026 (365 days), csv" range 2026-01-01 2026-12-31 --format csv "${place[@]}"
measure "range 2026 (365 days), ics" range 2026-01-01 2026-12-31 --format ics "${place[@]}"
measure "range 2001..2100 (36,524 days), csv" range 2001-01-01 2100-12-31 --format csv "${place[@]}"
