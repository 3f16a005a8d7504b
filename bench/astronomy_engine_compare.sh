#!/usr/bin/env bash
# quillmoor-cli against Astronomy Engine (the JavaScript ephemeris library,
# pinned npm release) on one year of daily events at Sydney and at London,
# side by side in one run: best of three whole-process wall times each, and
# their ratio. Also the whole century at Sydney. Needs node and npm; the
# package goes into a scratch folder that is removed afterwards.
#
# Usage: bench/astronomy_engine_compare.sh [path/to/quillmoor-cli] [YEAR]
set -euo pipefail
here="$(dirname "$(realpath "$0")")"
cli="$(realpath "${1:-build/release/src/cli/quillmoor-cli}")"
year="${2:-2026}"
version=2.1.19
# The file we run, as published in that release; anything else is refused.
pinned_sha256=729c0ce37cc1a8096034a689039a5f04585ee8184177c638e8c74dec4fa3185a

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME="$scratch/config"  # the user's settings stay out

npm install --prefix "$scratch" --no-save --no-audit --no-fund --ignore-scripts \
  "astronomy-engine@$version" >"$scratch/npm.log" 2>&1 || { cat "$scratch/npm.log" >&2; exit 1; }
echo "$pinned_sha256  $scratch/node_modules/astronomy-engine/astronomy.js" | sha256sum --check --quiet ||
  { echo "$0: astronomy-engine $version does not match its pinned checksum" >&2; exit 1; }

now() { date +%s.%N; }
# Prints the best wall time of three runs of the command, in seconds.
best_of_three() {
  local best="" start end t
  for _ in 1 2 3; do
    start=$(now)
    "$@" >/dev/null
    end=$(now)
    t=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }')
    if [[ -z "$best" ]] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best="$t"; fi
  done
  echo "$best"
}

echo "quillmoor-cli: $cli"
echo "astronomy-engine $version under node $(node --version); $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "events per day: sunrise, sunset, 3 twilights (begin, end), moonrise, moonset, moon transit"
printf '%-8s %14s %18s %22s %8s\n' place "cli year (s)" "engine year (s)" "engine compute (s)" ratio
for entry in "Sydney -33.8667 151.2167 +10:00 10" "London 51.5074 -0.1278 +00:00 0"; do
  read -r name lat lon zone hours <<<"$entry"
  cli_s=$(best_of_three "$cli" range "$year-01-01" "$year-12-31" --format csv --lat "$lat" --lon "$lon" --zone "$zone")
  engine_s=$(best_of_three node "$here/astronomy_engine_year.js" "$scratch" "$year" "$lat" "$lon" "$hours")
  compute_s=$(node "$here/astronomy_engine_year.js" "$scratch" "$year" "$lat" "$lon" "$hours" |
    sed -n 's/.*compute \([0-9.]*\) s.*/\1/p')
  ratio=$(awk -v a="$engine_s" -v b="$cli_s" 'BEGIN { printf "%.1f", a / b }')
  printf '%-8s %14s %18s %22s %7sx\n' "$name" "$cli_s" "$engine_s" "$compute_s" "$ratio"
done
century_s=$(best_of_three "$cli" range 2001-01-01 2100-12-31 --format csv --lat -33.8667 --lon 151.2167 --zone +10:00)
echo "century 2001-2100 at Sydney (cli, best of three): $century_s s"
