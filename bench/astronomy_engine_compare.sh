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

# Best of three runs of the command: "WALL CPU" in seconds, each the
# smallest seen (CPU = user + system of the process and its threads). On a
# shared machine the wall times carry other people's load; the CPU times
# much less so, but they do not show what the second core brings.
best_of_three() {
  local best_wall="" best_cpu="" times wall cpu
  for _ in 1 2 3; do
    times=$( { TIMEFORMAT='%R %U %S'; time "$@" >/dev/null; } 2>&1 | tail -n 1)
    read -r wall cpu <<<"$(awk '{ printf "%.4f %.4f", $1, $2 + $3 }' <<<"$times")"
    if [[ -z "$best_wall" ]] || awk -v t="$wall" -v b="$best_wall" 'BEGIN { exit !(t < b) }'; then best_wall="$wall"; fi
    if [[ -z "$best_cpu" ]] || awk -v t="$cpu" -v b="$best_cpu" 'BEGIN { exit !(t < b) }'; then best_cpu="$cpu"; fi
  done
  echo "$best_wall $best_cpu"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1fx", a / b }'; }

echo "quillmoor-cli: $cli"
echo "astronomy-engine $version under node $(node --version); $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "events per day: sunrise, sunset, 3 twilights (begin, end), moonrise, moonset, moon transit"
echo "whole processes, best of three, seconds; ratio = engine / cli"
printf '%-8s %10s %10s %8s   %10s %10s %8s\n' place "cli wall" "eng. wall" ratio "cli cpu" "eng. cpu" ratio
for entry in "Sydney -33.8667 151.2167 +10:00 10" "London 51.5074 -0.1278 +00:00 0"; do
  read -r name lat lon zone hours <<<"$entry"
  read -r cli_wall cli_cpu <<<"$(best_of_three "$cli" range "$year-01-01" "$year-12-31" --format csv \
    --lat "$lat" --lon "$lon" --zone "$zone")"
  read -r eng_wall eng_cpu <<<"$(best_of_three node "$here/astronomy_engine_year.js" "$scratch" "$year" \
    "$lat" "$lon" "$hours")"
  printf '%-8s %10s %10s %8s   %10s %10s %8s\n' "$name" "$cli_wall" "$eng_wall" "$(ratio "$eng_wall" "$cli_wall")" \
    "$cli_cpu" "$eng_cpu" "$(ratio "$eng_cpu" "$cli_cpu")"
done
node "$here/astronomy_engine_year.js" "$scratch" "$year" -33.8667 151.2167 10 | sed 's/^/engine at Sydney, one run: /'
read -r century_wall century_cpu <<<"$(best_of_three "$cli" range 2001-01-01 2100-12-31 --format csv \
  --lat -33.8667 --lon 151.2167 --zone +10:00)"
echo "century 2001-2100 at Sydney (cli, best of three): wall $century_wall s, cpu $century_cpu s"
